/*
 * Builds the byte strings written to the motion controller and decodes the two replies it
 * examines. Each builder starts with a lead byte, then the port, then a command byte or a value
 * sent most significant byte first. Byte keeps only the low eight bits of whatever it is given.
 * The decoders return nullopt instead of reading past a short reply.
 */
#include "Frames.h"

namespace {

constexpr char CommandLead = 0x65;       // "e"
constexpr char DataWordLead = 0x66;      // "f"
constexpr char DataLongLead = 0x67;      // "g"
constexpr char ReadDataLongLead = 0x6E;  // "n"
constexpr char ReadPortByteLead = 0x01;
constexpr char ReadPortByteTail = 0x0C;
constexpr char DirectModeLead = 0x03;

// Masks before narrowing, so a shifted 32-bit value keeps only its low byte: 0x1234 gives 0x34.
char Byte(unsigned value) { return static_cast<char>(value & 0xFFu); }

std::string ThreeByteFrame(char lead, uint8_t second, uint8_t third) {
    return std::string{lead, Byte(second), Byte(third)};
}

}  // namespace

// Example: -2 is 0xFFFFFFFE as unsigned and appends FF FF FF FE.
void AppendInt32(std::string& frame, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    frame += Byte(bits >> 24);
    frame += Byte(bits >> 16);
    frame += Byte(bits >> 8);
    frame += Byte(bits);
}

// The range is inclusive and last must lie inside bytes; a first above last sums nothing and gives
// 0.
uint8_t Checksum8(const std::string& bytes, std::size_t first, std::size_t last) {
    unsigned sum = 0;
    for (std::size_t i = first; i <= last; ++i) sum += ByteAt(bytes, i);
    return static_cast<uint8_t>(sum & 0xFFu);
}

std::string CommandFrame(uint8_t port, uint8_t command) {
    return ThreeByteFrame(CommandLead, port, command);
}

std::string DataWordFrame(uint8_t port, int32_t value) {
    // Only the low 16 bits reach the chip; the chips take the word unsigned.
    const uint32_t word = static_cast<uint32_t>(value) & 0xFFFFu;
    // Example: -1 sends FF FF, and 0x12345 sends 23 45.
    return std::string{DataWordLead, Byte(port), Byte(word >> 8), Byte(word)};
}

std::string DataLongFrame(uint8_t port, int32_t value) {
    std::string frame{DataLongLead, Byte(port)};
    AppendInt32(frame, value);
    return frame;
}

std::string ReadDataLongFrame(uint8_t port, uint8_t command) {
    return ThreeByteFrame(ReadDataLongLead, port, command);
}

std::string ReadPortByteFrame(uint8_t port) {
    return std::string{ReadPortByteLead, Byte(port), ReadPortByteTail};
}

std::string DirectModeOnFrame() { return std::string{DirectModeLead, 0x00, 0x01}; }

std::string DirectModeOffFrame() { return std::string{DirectModeLead, 0x00, 0x00}; }

std::optional<int32_t> DecodeReadDataLongReply(const std::string& reply) {
    if (reply.size() < ReadDataLongReplyLength) return std::nullopt;
    // Byte 1 counts in the sum but is not part of the returned value.
    if (ByteAt(reply, 0) != Checksum8(reply, 1, 5)) return std::nullopt;
    return Int32At(reply, 2);
}

std::optional<uint8_t> DecodePortByteReply(const std::string& reply) {
    if (reply.size() < PortByteReplyLength) return std::nullopt;
    return ByteAt(reply, 2);
}
