// The jog velocity and step, stepped by the pendant keys (and the "<" and
// ">" buttons): the velocity doubles and halves between 1 and Max_G00_Vel,
// the step goes by tens; a step above 1000 means continuous jog. Nothing is
// sent: the next jog takes the new values.
#include <algorithm>

#include "CheckedMath.h"
#include "ControlUnit.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr int32_t kContinuousStepAbove = 1000;
// A held step key multiplies by ten on every tick: the step stops here
// instead of overflowing.
constexpr int32_t kLargestStep = 10000;

// The step and velocity routines count X's Convert strictly between 25.3 and
// 25.5 as inch.
bool InInches(double convertX) { return convertX > 25.3 && convertX < 25.5; }

}  // namespace

void TControl_Unit::ShowManualStep() {
    const long double convert = Params.Axis[0].Convert;
    const int64_t step = RoundHalfEven(CheckedDiv(ManualStep * 0.001L * 100000 * JogUnitFactor, convert));
    Tman_step.SetText(FloatToStr(step / 100000.0L));
}

void TControl_Unit::ShowManualVelocity() {
    const long double convert = Params.Axis[0].Convert;
    Tman_vel.SetText(FloatToStr(RoundHalfEven(CheckedDiv(ManualVelocity * 100.0L, convert)) / 100.0L));
}

void TControl_Unit::IncreaseManStep() {
    const bool inches = InInches(Params.Axis[0].Convert);
    JogUnitFactor = inches ? 2.54 : 1.0;
    ManualStep = static_cast<int32_t>(std::min<int64_t>(int64_t{ManualStep} * 10, kLargestStep));
    if (inches && ManualStep > kContinuousStepAbove) ManualStep = kContinuousStepAbove;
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
    ManualVelocity = std::max(ManualVelocity / 2, 1);
    ShowManualVelocity();
}
