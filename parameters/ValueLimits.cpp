/*
 * Checks one number against a key's limits and returns the text of the first check it fails, or an
 * empty string when it passes them all. The checks run in a fixed order: lowest bound, direction,
 * highest word value, axis step range. The axis check reads steps per millimetre from `model`, so
 * that axis's value must already be in the model.
 */
#include "ValueLimits.h"

#include "AxisStepRange.h"
#include "NumberText.h"
#include "ParameterModel.h"

std::string LimitsRefusal(const ValueLimits& limits, long double value, const TParameters& model) {
    // Written as "not above" so that a NaN is refused too.
    if (limits.lowest == ValueLimits::Lowest::AboveZero && !(value > 0)) return "must be above 0";
    if (limits.lowest == ValueLimits::Lowest::Zero && !(value >= 0)) return "must be 0 or above";
    if (limits.lowest == ValueLimits::Lowest::One && !(value >= 1)) return "must be 1 or above";
    if (limits.direction == ValueLimits::Direction::OrNone && value != -1 && value != 0 && value != 1)
        return "must be -1, 0 or 1";
    if (limits.direction == ValueLimits::Direction::Only && value != -1 && value != 1) return "must be -1 or 1";
    if (limits.highest && !(value <= static_cast<long double>(*limits.highest)))
        return "does not fit the controller's word (at most " + IntToStr(*limits.highest) + ")";
    if (limits.stepsOfAxis >= 0) {
        const double stepsPerMm = model.Axis[limits.stepsOfAxis].N_Pulses_unit;
        // Worked case: 3000000 mm at 1000 steps per mm is 3e9 steps, which is outside the 32-bit
        // step range and is refused.
        if (!StepsInAxisRange(value * stepsPerMm)) return "is beyond the axis range";
    }
    return "";
}
