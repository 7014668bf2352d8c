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
    const int64_t step = RoundHalfEven(CheckedDiv(Jog.ManualStep() * 0.001L * 100000 * Jog.UnitFactor(), convert));
    Tman_step.SetText(FloatToStr(step / 100000.0L));
}

void TControl_Unit::ShowManualVelocity() {
    const long double convert = Params.Axis[0].Convert;
    Tman_vel.SetText(FloatToStr(RoundHalfEven(CheckedDiv(Jog.ManualVelocity() * 100.0L, convert)) / 100.0L));
}

// In inch mode too the level above the largest step is the continuous jog:
// the display says "Cont." exactly when the jog is continuous.
void TControl_Unit::IncreaseManStep() {
    Jog.SetUnitFactor(InInches(Params.Axis[0].Convert) ? 2.54 : 1.0);
    Jog.SetManualStep(static_cast<int32_t>(std::min<int64_t>(int64_t{Jog.ManualStep()} * 10, kLargestStep)));
    if (Jog.ManualStep() > kContinuousStepAbove) Jog.SetManualStep(kLargestStep);
    ShowManualStep();
    if (Jog.ManualStep() > kContinuousStepAbove) Tman_step.SetText("Cont.");
}

void TControl_Unit::DecreaseManStep() {
    Jog.SetUnitFactor(InInches(Params.Axis[0].Convert) ? 2.54 : 1.0);
    if (Jog.ManualStep() > kContinuousStepAbove) Jog.SetManualStep(kLargestStep);
    Jog.SetManualStep(std::max(Jog.ManualStep() / 10, 1));
    ShowManualStep();
}

void TControl_Unit::IncreaseManVel() {
    const int64_t doubled = int64_t{Jog.ManualVelocity()} * 2;
    Jog.SetManualVelocity(static_cast<int32_t>(std::min<int64_t>(doubled, Params.GeneralParams.Max_G00_Vel)));
    ShowManualVelocity();
}

void TControl_Unit::DecreaseManVel() {
    Jog.SetManualVelocity(std::max(Jog.ManualVelocity() / 2, kLeastVelocity));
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
        Jog.SetManualVelocity(kLeastVelocity);
        ShowManualVelocity();
        return;
    }
    Jog.SetManualVelocity(static_cast<int32_t>(RoundHalfEven(velocity)));
}
