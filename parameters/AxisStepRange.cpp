#include "AxisStepRange.h"

#include <cmath>

#include "Rounding.h"

std::optional<int32_t> StepsInAxisRange(long double steps) {
    // Well inside the 64-bit range, so that the rounding cannot fail.
    constexpr long double kRoughLimit = 4294967296.0L;
    if (!std::isfinite(steps) || std::fabs(steps) > kRoughLimit) return std::nullopt;
    const int64_t rounded = RoundHalfEven(steps);
    if (!FitsAxisRange(rounded)) return std::nullopt;
    return static_cast<int32_t>(rounded);
}
