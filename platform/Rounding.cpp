#include "Rounding.h"

#include <cmath>

#include "Errors.h"

namespace {

// 2^63: the first value above the int64 range; -2^63 itself still fits.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

int64_t CheckedToInt64(long double integral) {
    if (std::isnan(integral)) throw EInvalidOp();
    if (integral >= kTwoPow63 || integral < -kTwoPow63) throw EOverflow();
    return static_cast<int64_t>(integral);
}

}  // namespace

int64_t RoundHalfEven(long double value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    // Computed explicitly instead of with nearbyintl, so that the result does
    // not depend on the thread's floating-point rounding mode. The fraction
    // value - floor(value) is exact in long double.
    const long double lower = std::floor(value);
    const long double fraction = value - lower;
    long double nearest = lower;
    if (fraction > 0.5L) {
        nearest = lower + 1.0L;
    } else if (fraction == 0.5L) {
        nearest = std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
    }
    return CheckedToInt64(nearest);
}

int64_t TruncTowardZero(long double value) {
    if (std::isinf(value)) throw EOverflow();
    return CheckedToInt64(std::trunc(value));
}
