// The jog velocity and step, stepped by the "<" and ">" buttons, the menu
// keys F5 to F8 and the pendant keys: the velocity doubles and halves between
// 1 and Max_G00_Vel, the step goes by tens; a step above 1000 means
// continuous jog. A typed velocity is taken by its set button. Nothing is
// sent: the next jog takes the new values.
#include <algorithm>

#include "CheckedMath.h"
#include "ControlUnit.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr int32_t kContinuousStepAbove = 1000;
// The continuous setting. A held step key multiplies by ten on every tick:
// the step stops here instead of overflowing.
constexpr int32_t kLargestStep = 10000;
constexpr int32_t kLeastVelocity = 1;

// The step and velocity routines count X's Convert strictly between 25.3 and
// 25.5 as inch.
bool InInches(double convertX) { return convertX > 25.3 && convertX < 25.5; }

}  // namespace

void TControl_Unit::WireManualSettingControls() {
    F5_Button.OnClick = [this](TComponent&) { DecreaseManVel(); };
    F6_Button.OnClick = [this](TComponent&) { IncreaseManVel(); };
    F7_Button.OnClick = [this](TComponent&) { DecreaseManStep(); };
    F8_Button.OnClick = [this](TComponent&) { IncreaseManStep(); };
    ManualSpeedSET.SetHint("Set Manual Speed");
    ManualSpeedSET.OnClick = [this](TComponent&) { ManualSpeedSETClick(); };
}

void TControl_Unit::ShowManualStep() {
    const long double convert = Params.Axis[0].Convert;
    const int64_t step = RoundHalfEven(CheckedDiv(ManualStep * 0.001L * 100000 * JogUnitFactor, convert));
    Tman_step.SetText(FloatToStr(step / 100000.0L));
}

void TControl_Unit::ShowManualVelocity() {
    const long double convert = Params.Axis[0].Convert;
    Tman_vel.SetText(FloatToStr(RoundHalfEven(CheckedDiv(ManualVelocity * 100.0L, convert)) / 100.0L));
}

// In inch mode too the level above the largest step is the continuous jog:
// the display says "Cont." exactly when the jog is continuous.
void TControl_Unit::IncreaseManStep() {
    JogUnitFactor = InInches(Params.Axis[0].Convert) ? 2.54 : 1.0;
    ManualStep = static_cast<int32_t>(std::min<int64_t>(int64_t{ManualStep} * 10, kLargestStep));
    if (ManualStep > kContinuousStepAbove) ManualStep = kLargestStep;
    ShowManualStep();
    if (ManualStep > kContinuousStepAbove) Tman_step.SetText("Cont.");
}

void TControl_Unit::DecreaseManStep() {
    JogUnitFactor = InInches(Params.Axis[0].Convert) ? 2.54 : 1.0;
    if (ManualStep > kContinuousStepAbove) ManualStep = kLargestStep;
    ManualStep = std::max(ManualStep / 10, 1);
    ShowManualStep();
}

void TControl_Unit::IncreaseManVel() {
    ManualVelocity = static_cast<int32_t>(std::min<int64_t>(int64_t{ManualVelocity} * 2, Params.GeneralParams.Max_G00_Vel));
    ShowManualVelocity();
}

void TControl_Unit::DecreaseManVel() {
    ManualVelocity = std::max(ManualVelocity / 2, kLeastVelocity);
    ShowManualVelocity();
}

// The box holds program units. A velocity beyond Max_G00_Vel, or below 1
// (which would jog nowhere or backwards), is taken at that limit and the box
// shows the limit.
void TControl_Unit::ManualSpeedSETClick() {
    const long double convert = Params.Axis[0].Convert;
    long double velocity = StrToFloat(Tman_vel.Text()) * convert;
    const int32_t fastest = Params.GeneralParams.Max_G00_Vel;
    if (velocity > fastest) {
        velocity = fastest;
        Tman_vel.SetText(FloatToStr(CheckedDiv(static_cast<long double>(fastest), convert)));
    }
    if (velocity < kLeastVelocity) {
        ManualVelocity = kLeastVelocity;
        ShowManualVelocity();
        return;
    }
    ManualVelocity = static_cast<int32_t>(RoundHalfEven(velocity));
}
