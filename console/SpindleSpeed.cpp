// The spindle speed: "<" and ">" step the shown speed, "SET Speed" takes the
// typed one and has the next machine cycle send it as one byte, where 255
// stands for Max_Spindle_Speed.
#include <algorithm>

#include "ControlUnit.h"
#include "Errors.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr double kSpeedStepFactor = 1.05;
constexpr double kLowestSteppedRpm = 100;

// The speed the byte can stand for: 0 to maxRpm. NaN counts as 0.
double LimitedSpeed(double rpm, double maxRpm) {
    if (!(rpm > 0)) return 0;
    return std::min(rpm, std::max(maxRpm, 0.0));
}

void ShowSpeed(TControl_Unit& c) { c.TSpindle.SetText(IntToStr(RoundHalfEven(c.Outputs.SpindleSpeed()))); }

}  // namespace

void TControl_Unit::IncreaseSpindleSpeed() {
    const double maxRpm = Params.GeneralParams.Max_Spindle_Speed;
    Outputs.StepSpindleSpeed(std::min(Outputs.SpindleSpeed() * kSpeedStepFactor, maxRpm));
    ShowSpeed(*this);
}

void TControl_Unit::DecreaseSpindleSpeed() {
    Outputs.StepSpindleSpeed(std::max(Outputs.SpindleSpeed() / kSpeedStepFactor, kLowestSteppedRpm));
    ShowSpeed(*this);
}

// Everything is checked before anything changes: a text that is no number
// raises the conversion error, a Max_Spindle_Speed of 0 the division error.
// A speed outside 0..Max_Spindle_Speed is limited to it and the limited
// speed is shown, so that the byte always lies in 0..255.
void TControl_Unit::SPL_setClick() {
    const std::string typedText = TSpindle.Text();
    const double typed = StrToFloat(typedText);
    const int32_t maxRpm = Params.GeneralParams.Max_Spindle_Speed;
    if (maxRpm == 0) throw EZeroDivide();
    const double speed = LimitedSpeed(typed, maxRpm);
    const int64_t byte = RoundHalfEven(static_cast<long double>(speed) * 255 / maxRpm);
    Outputs.TakeSpindleSpeed(speed, static_cast<uint8_t>(std::clamp<int64_t>(byte, 0, 255)));
    if (speed != typed) TSpindle.SetText(FloatToStr(speed));
}
