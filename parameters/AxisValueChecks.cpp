#include "AxisValueChecks.h"

#include <cmath>
#include <limits>

#include "NumberText.h"

namespace {

// The chips take an error limit as a 16-bit count of steps.
constexpr long double kHighestErrorSteps = 0xFFFF;
constexpr long double kHighestSpeedWord = std::numeric_limits<int32_t>::max();
constexpr const char* kAxisLetters = "XYZA";

// An error limit in thousandths of a millimetre, as the chip gets it.
long double ErrorSteps(int32_t thousandths, double stepsPerMm) {
    return std::nearbyint(thousandths * 0.001L * stepsPerMm);
}

// Errors not above 0 are refused by their own limits, and so are steps per
// millimetre below 1: only values that passed those are compared here.
void CheckErrorLimit(const char* key, int32_t thousandths, const Taxis_par& axis, std::vector<ValueRefusal>& out) {
    if (thousandths <= 0 || !(axis.N_Pulses_unit >= 1)) return;
    const long double steps = ErrorSteps(thousandths, axis.N_Pulses_unit);
    if (steps > kHighestErrorSteps)
        out.push_back({key, "gives " + FloatToStr(steps) + " steps, beyond the chip's error word (at most 65535)"});
    else if (steps < 1)
        out.push_back({key, "gives less than one step"});
}

bool RapidFits(int32_t maxG00Vel, const Taxis_par& axis) {
    return axis.Axis_Dir == 0 || 0.3L * axis.N_Pulses_unit * maxG00Vel <= kHighestSpeedWord;
}

}  // namespace

std::vector<ValueRefusal> AxisValueRefusals(const Taxis_par& axis) {
    std::vector<ValueRefusal> out;
    CheckErrorLimit("In_Pos_Error", axis.In_Pos_Error, axis, out);
    CheckErrorLimit("Moving_Error", axis.Moving_Error, axis, out);
    if (axis.Limit_Neg >= axis.Limit_pos) {
        out.push_back({"Limit_Neg", "must be below the positive limit " + IntToStr(axis.Limit_pos)});
    } else if (axis.Backlash > 0 && axis.N_Pulses_unit >= 1) {
        const long double travelSteps =
            (static_cast<long double>(axis.Limit_pos) - axis.Limit_Neg) * 0.001L * axis.N_Pulses_unit;
        if (axis.Backlash > travelSteps)
            out.push_back({"Backlash", "is beyond the axis's travel (" + FloatToStr(std::floor(travelSteps)) + " steps)"});
    }
    return out;
}

std::string RapidSpeedRefusal(int32_t maxG00Vel, const TParameters& model) {
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& axis = model.Axis[n];
        if (RapidFits(maxG00Vel, axis)) continue;
        return std::string("gives a speed word beyond the controller's word on ") + kAxisLetters[n] + " (" +
               FloatToStr(axis.N_Pulses_unit) + " steps per mm)";
    }
    return "";
}

std::string StepsPerMmRapidRefusal(int32_t maxG00Vel, const Taxis_par& axis) {
    if (RapidFits(maxG00Vel, axis)) return "";
    return "gives a rapid speed word beyond the controller's word at Max_G00_Vel " + IntToStr(maxG00Vel);
}
