#pragma once
// Cuts the byte stream from the console into frames: the first byte says
// which frame it is, and every frame has a fixed length. A byte that starts
// no frame is handed back on its own so that it can be logged and skipped.
#include <string>
#include <vector>

namespace sim {

struct StreamItem {
    bool is_frame = false;  // false: one stray byte
    std::string bytes;
};

class FrameSplitter {
public:
    std::vector<StreamItem> Feed(const std::string& bytes);
    std::size_t Pending() const { return partial_.size(); }

private:
    std::string partial_;  // the beginning of a frame not yet complete
};

}  // namespace sim
