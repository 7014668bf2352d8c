#pragma once
// Real to integer conversion: nearest integer, an exact half to the even
// neighbour, computed in extended precision (long double).
#include <cstdint>

// Raises EInvalidOp for NaN and EOverflow outside the 64-bit range.
int64_t RoundHalfEven(long double value);

// Truncation toward zero, with the same checks.
int64_t TruncTowardZero(long double value);

// The low 32 bits of a 64-bit value as a signed 32-bit integer (two's
// complement wrap, as the controller's arithmetic does). Conversion of an
// out-of-range unsigned value to a signed type is modular since C++20.
inline int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
