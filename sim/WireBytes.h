#pragma once
// Byte helpers of the controller's wire format: values wider than a byte go
// most significant byte first, signed 32-bit values in two's complement, and
// checksums are 8-bit sums.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// The controller's axes, X, Y, Z, A: a chip on two ports each (command port
// 2n, data port 2n + 1), and a slot each in the status frame and answer.
constexpr int AxisCount = 4;
constexpr uint8_t AxisPortsEnd = 2 * AxisCount;

// Start bytes of the frames the controller understands.
constexpr uint8_t CommandStart = 0x65;       // "e", port, command byte
constexpr uint8_t DataWordStart = 0x66;      // "f", port, high, low
constexpr uint8_t DataLongStart = 0x67;      // "g", port, four bytes
constexpr uint8_t ReadDataLongStart = 0x6E;  // "n", port, command byte
constexpr uint8_t ReadPortByteStart = 0x01;  // 0x01, port, 0x0C
constexpr uint8_t DirectModeStart = 0x03;    // 0x03, 0x00, on/off
constexpr uint8_t StatusStart = 0x70;        // "p", 44 bytes

constexpr std::size_t StatusFrameLength = 44;
constexpr std::size_t StatusAnswerLength = 45;
constexpr std::size_t ReadDataLongAnswerLength = 6;
constexpr std::size_t PortByteAnswerLength = 3;

// The whole length of a frame that begins with this byte; 0 when no frame
// begins with it.
std::size_t FrameLength(uint8_t start_byte);

uint8_t ByteAt(const std::string& bytes, std::size_t offset);
int32_t Int32At(const std::string& bytes, std::size_t offset);
uint16_t Word16At(const std::string& bytes, std::size_t offset);
void AppendInt32(std::string& bytes, int32_t value);
// Sum of bytes first..last (inclusive) modulo 256.
uint8_t Sum8(const std::string& bytes, std::size_t first, std::size_t last);

// "65 00 1F": the bytes in hexadecimal, for the frame log.
std::string HexBytes(const std::string& bytes);

}  // namespace sim
