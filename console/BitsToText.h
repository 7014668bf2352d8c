#pragma once
// The bit pattern of the low 16 bits, bit 15 first, in groups of four:
// "0000.0000-0010.0000" for 0x20.
#include <cstdint>
#include <string>

std::string BitsToText(int32_t value);
