#pragma once
// Floating-point operations that raise the runtime's errors where C++ would
// silently produce inf or NaN.
#include <cfloat>
#include <cstdint>

[[noreturn]] void RaiseInvalidOp();  // throws EInvalidOp
[[noreturn]] void RaiseOverflow();   // throws EOverflow

long double CheckedDiv(long double numerator, long double denominator);  // EZeroDivide, EInvalidOp (0/0)
long double CheckedSqrt(long double value);                              // EInvalidOp below 0
// EInvalidOp for NaN, EOverflow for inf; inline, for it checks every length.
inline long double CheckedResult(long double value) {
    if (value != value) RaiseInvalidOp();
    if (value > LDBL_MAX || value < -LDBL_MAX) RaiseOverflow();
    return value;
}
