/*
 * Collects bytes in partial_ across calls until it reaches the length that the frame's start byte
 * gives. It then emits the whole frame. A start byte with length 0 is emitted as a stray item.
 */
#include "FrameSplitter.h"

#include "WireBytes.h"

namespace sim {

std::vector<StreamItem> FrameSplitter::Feed(const std::string& bytes) {
    std::vector<StreamItem> items;
    for (char byte : bytes) {
        // Only a byte at a frame boundary is checked; inside a frame every byte value is data.
        if (partial_.empty()) {
            const std::size_t length = FrameLength(static_cast<uint8_t>(byte));
            if (length == 0) {
                items.push_back({false, std::string(1, byte)});
                continue;
            }
        }
        partial_.push_back(byte);
        if (partial_.size() == FrameLength(ByteAt(partial_, 0))) {
            items.push_back({true, partial_});
            partial_.clear();
        }
    }
    return items;
}

}  // namespace sim
