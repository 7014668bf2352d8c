#pragma once
// The bits of the output byte that the machine cycle sends to the controller.
#include <cstdint>

namespace OutputBit {
constexpr uint8_t ServoEnable = 0x01;
constexpr uint8_t Lubrication = 0x02;
constexpr uint8_t Coolant = 0x04;
constexpr uint8_t SpindleForward = 0x08;
constexpr uint8_t SpindleReverse = 0x10;
constexpr uint8_t ToolUnclamp = 0x20;  // output 6
constexpr uint8_t Relay7 = 0x40;
constexpr uint8_t Relay8 = 0x80;
}  // namespace OutputBit

inline void SetBits(uint8_t& outputs, uint8_t bits) { outputs |= bits; }
inline void ClearBits(uint8_t& outputs, uint8_t bits) { outputs &= static_cast<uint8_t>(~bits); }
