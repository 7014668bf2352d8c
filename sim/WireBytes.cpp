/*
 * Encodes and decodes the controller's wire bytes: frame lengths by start byte, big-endian 16- and
 * 32-bit fields, 8-bit sums and a hex dump for the log.
 */
#include "WireBytes.h"

namespace sim {

std::size_t FrameLength(uint8_t start_byte) {
    switch (start_byte) {
        // The lengths count the start byte. DataLongStart is 6: start, port and four value bytes.
        case CommandStart: return 3;
        case DataWordStart: return 4;
        case DataLongStart: return 6;
        case ReadDataLongStart: return 3;
        case ReadPortByteStart: return 3;
        case DirectModeStart: return 3;
        case StatusStart: return StatusFrameLength;
        default: return 0;
    }
}

uint8_t ByteAt(const std::string& bytes, std::size_t offset) {
    // at() throws std::out_of_range past the end, so a short frame fails loudly instead of reading
    // garbage.
    return static_cast<uint8_t>(bytes.at(offset));
}

int32_t Int32At(const std::string& bytes, std::size_t offset) {
    uint32_t value = 0;
    // The first byte is the most significant: FF FF FF FE gives 0xFFFFFFFE, which is -2 as
    // int32_t.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | ByteAt(bytes, offset + i);
    return static_cast<int32_t>(value);
}

uint16_t Word16At(const std::string& bytes, std::size_t offset) {
    return static_cast<uint16_t>((ByteAt(bytes, offset) << 8) | ByteAt(bytes, offset + 1));
}

void AppendInt32(std::string& bytes, int32_t value) {
    // The shifts are done on the unsigned value, so a negative number goes out as its
    // two's-complement bytes: -2 gives FF FF FF FE.
    const auto raw = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((raw >> shift) & 0xFF));
}

uint8_t Sum8(const std::string& bytes, std::size_t first, std::size_t last) {
    unsigned sum = 0;
    // The loop also stops at the end of the string, so a `last` past the end sums only what is
    // there. When first is greater than last the result is 0.
    for (std::size_t i = first; i <= last && i < bytes.size(); ++i) sum += ByteAt(bytes, i);
    return static_cast<uint8_t>(sum & 0xFF);
}

std::string HexBytes(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text.push_back(' ');
        const uint8_t b = ByteAt(bytes, i);
        // The high nibble comes first, so 0x1F prints as "1F".
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

}  // namespace sim
