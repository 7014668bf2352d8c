#pragma once
// Real to integer conversion: nearest integer, an exact half to the even
// neighbour, computed in extended precision (long double).
#include <cstdint>

// Raises EInvalidOp for NaN and EOverflow outside the 64-bit range.
int64_t RoundHalfEven(long double value);

// Truncation toward zero, with the same checks.
int64_t TruncTowardZero(long double value);

// The low 32 bits of a 64-bit value as a signed 32-bit integer (two's
// complement wrap, as the controller's arithmetic does).
int32_t Wrap32(int64_t value);
