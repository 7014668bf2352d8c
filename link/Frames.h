#pragma once
// The byte frames the console writes to the motion controller, and the
// decoders of the answers whose content it examines. Pure functions: no port.
// Values wider than a byte go most significant byte first; signed 32-bit
// values in two's complement.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Port addresses inside the controller. Axis n (0..3 = X, Y, Z, A) has two.
constexpr uint8_t AxisCommandPort(int axis) { return static_cast<uint8_t>(2 * axis); }
constexpr uint8_t AxisDataPort(int axis) { return static_cast<uint8_t>(2 * axis + 1); }
constexpr uint8_t ConfigPort = 8;       // takes command byte 2 after the error limits
constexpr uint8_t WheelResetPort = 12;  // command byte 0 clears the handwheel counter
constexpr uint8_t SpindlePort = 14;     // written: the spindle speed byte
// Read: high and low byte of the 16-bit signed handwheel counter.
namespace WheelCounterPorts {
constexpr uint8_t High = 14;
constexpr uint8_t Low = 15;
}  // namespace WheelCounterPorts

// Command bytes for an axis chip (the LM628/LM629 command set).
namespace AxisCommand {
constexpr uint8_t Reset = 0;              // reset the chip
constexpr uint8_t StartMotion = 1;        // the loaded trajectory takes effect
constexpr uint8_t DefineHome = 2;         // present position becomes home
constexpr uint8_t SetIndexPosition = 3;   // capture the position at the next index pulse
constexpr uint8_t UpdateFilter = 4;       // the loaded gains take effect
constexpr uint8_t ReadIndexPosition = 9;  // in a ReadDataLongFrame; value in the reply
constexpr uint8_t LoadStopError = 26;     // one word: error at which the chip stops the axis
constexpr uint8_t LoadErrorFlagLimit = 27;  // one word: error that sets status bit 0x20
constexpr uint8_t ResetInterrupts = 29;   // one word
constexpr uint8_t LoadFilter = 30;        // control word, then one word per named gain
constexpr uint8_t LoadTrajectory = 31;    // control word, then the acceleration if asked
}  // namespace AxisCommand

// Lengths of the answers the console examines.
constexpr std::size_t ReadDataLongReplyLength = 6;
constexpr std::size_t PortByteReplyLength = 3;

// "e", port, command byte.
std::string CommandFrame(uint8_t port, uint8_t command);
// "f", port, high and low byte of the low 16 bits of the value.
std::string DataWordFrame(uint8_t port, int32_t value);
// "g", port, the four bytes of the value.
std::string DataLongFrame(uint8_t port, int32_t value);
// "n", port, command byte; answered by a ReadDataLongReply.
std::string ReadDataLongFrame(uint8_t port, uint8_t command);
// 0x01, port, 0x0C; the answer's third byte is the port's value.
std::string ReadPortByteFrame(uint8_t port);
std::string DirectModeOnFrame();
std::string DirectModeOffFrame();

// Appends a signed 32-bit value, most significant byte first.
void AppendInt32(std::string& frame, int32_t value);
// Writes a signed 32-bit value, most significant byte first, at the offset.
inline void PutInt32(std::string& frame, std::size_t offset, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i)
        frame[offset + static_cast<std::size_t>(i)] = static_cast<char>((bits >> shift) & 0xFFu);
}
// The byte at the offset as 0..255, whatever the signedness of char.
inline uint8_t ByteAt(const std::string& bytes, std::size_t offset) { return static_cast<uint8_t>(bytes[offset]); }
// Reads a signed 32-bit value, most significant byte first, at the offset.
inline int32_t Int32At(const std::string& bytes, std::size_t offset) {
    // Assembled unsigned, then converted: modular since C++20.
    const uint32_t bits = (uint32_t{ByteAt(bytes, offset)} << 24) | (uint32_t{ByteAt(bytes, offset + 1)} << 16) |
                          (uint32_t{ByteAt(bytes, offset + 2)} << 8) | uint32_t{ByteAt(bytes, offset + 3)};
    return static_cast<int32_t>(bits);
}
// Sum of bytes first..last (inclusive) modulo 256.
uint8_t Checksum8(const std::string& bytes, std::size_t first, std::size_t last);

// Byte 0 = sum of bytes 1..5 mod 256, bytes 2..5 the value. Nothing when the
// answer is shorter than 6 bytes or the sum is wrong.
std::optional<int32_t> DecodeReadDataLongReply(const std::string& reply);
// The third byte; nothing when the answer is shorter than 3 bytes.
std::optional<uint8_t> DecodePortByteReply(const std::string& reply);
