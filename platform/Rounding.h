#pragma once
// Real to integer conversion: nearest integer, an exact half to the even
// neighbour, computed in extended precision (long double).
#include <cstdint>

namespace rounding_detail {
// Every value, whatever the thread's rounding mode; see Rounding.cpp.
int64_t RoundHalfEvenAnyValue(long double value);

// The x87 unit rounds to nearest (its control word's rounding field is 0),
// as it does unless a thread changed it. Reading the word changes nothing.
inline bool X87RoundsToNearest() {
    uint16_t controlWord = 0;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    return (controlWord & 0x0C00u) == 0;
}
}  // namespace rounding_detail

// Raises EInvalidOp for NaN and EOverflow outside the 64-bit range.
// Inline for the common case, a value well inside the range and the unit
// rounding to nearest: one store of the value as an integer (fistp), which
// rounds a half to the even neighbour, with the control word left as it is.
inline int64_t RoundHalfEven(long double value) {
    constexpr long double kTwoPow62 = 4611686018427387904.0L;
    if (value < kTwoPow62 && value > -kTwoPow62 && rounding_detail::X87RoundsToNearest()) {
        int64_t rounded = 0;
        __asm__ volatile("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
        return rounded;
    }
    return rounding_detail::RoundHalfEvenAnyValue(value);
}

// Truncation toward zero, with the same checks.
int64_t TruncTowardZero(long double value);

// The low 32 bits of a 64-bit value as a signed 32-bit integer (two's
// complement wrap, as the controller's arithmetic does). Conversion of an
// out-of-range unsigned value to a signed type is modular since C++20.
inline int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
