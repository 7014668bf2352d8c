/*
 * Long double division and square root that raise the runtime's errors for a zero divisor, a
 * negative or NaN root, and an infinite or NaN result.
 */
#include "CheckedMath.h"

#include <cmath>

#include "Errors.h"

long double CheckedDiv(long double numerator, long double denominator) {
    if (denominator == 0.0L) {
        // 0/0 and NaN/0 are invalid operations; any other numerator over zero, such as 1/0, is a
        // zero division.
        if (numerator == 0.0L || std::isnan(numerator)) throw EInvalidOp();
        throw EZeroDivide();
    }
    return CheckedResult(numerator / denominator);
}

long double CheckedSqrt(long double value) {
    if (std::isnan(value) || value < 0.0L) throw EInvalidOp();
    return CheckedResult(std::sqrt(value));
}

void RaiseInvalidOp() { throw EInvalidOp(); }

void RaiseOverflow() { throw EOverflow(); }
