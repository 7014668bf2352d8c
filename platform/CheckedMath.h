#pragma once
// Floating-point operations that raise the runtime's errors where C++ would
// silently produce inf or NaN.
#include <cstdint>

long double CheckedDiv(long double numerator, long double denominator);  // EZeroDivide, EInvalidOp (0/0)
long double CheckedSqrt(long double value);                              // EInvalidOp below 0
long double CheckedResult(long double value);                            // EInvalidOp for NaN, EOverflow for inf
