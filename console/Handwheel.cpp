// The handwheel: the controller counts its pulses in a 16-bit counter (ports
// 14 and 15); while the wheel is on, every machine cycle turns the count
// since the last counter reset into a target of the axis that the selector
// on InputB names, at a multiplier chosen by the pendant byte's low bits.
// The target always comes from the base and the whole count, so no rounding
// error adds up.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "CheckedMath.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "Frames.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr int32_t kRebaseAbove = 32000;  // a count beyond this resets the counter

// The multiplier selector in the pendant byte's bits 0-1: off, x1, x10, x100.
int32_t WheelMultiplierOf(int32_t keyboardByte) {
    constexpr int32_t kMultipliers[] = {0, 1, 10, 100};
    return kMultipliers[keyboardByte & PendantByte::WheelMultiplierBits];
}

// Inch mode by X's Convert; the upper bound in extended precision, so a
// stored 25.4 lies below it and counts as inch.
double WheelUnitFactor(double convertX) {
    const long double convert = convertX;
    return (convert > 25.3L && convert < 25.4L) ? 2.54 : 1.0;
}

// Max_G00_Vel x 65535 would overflow 32 bits for a large setting.
int32_t WheelSpeedWord(int32_t maxG00Vel) {
    const int64_t word = int64_t{maxG00Vel} * 65535;
    return static_cast<int32_t>(std::clamp<int64_t>(word, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void TControl_Unit::HandwheelStep() {
    const Tgeneral& g = Params.GeneralParams;
    Jog.SetUnitFactor(WheelUnitFactor(Params.Axis[0].Convert));
    const int axis = InputBBit::WheelAxis(Session.InputB());
    const int32_t m = WheelMultiplierOf(KeyboardByte());
    // The base belongs to the selection of the last refresh: until this
    // cycle's refresh rebases, a count would move the axis from another
    // axis's target.
    if (axis != Handwheel.SelectedAxis() || m != Handwheel.Multiplier()) Handwheel.OweRefresh();
    const bool rebaseOwed = Handwheel.RefreshOwed();
    const ReadResult<uint8_t> high = Link.ReadPortByte(WheelCounterPorts::High);
    const ReadResult<uint8_t> low = Link.ReadPortByte(WheelCounterPorts::Low);
    // A byte that did not come is no count: nothing moves on it.
    if (!high.Ok || !low.Ok) return;
    int32_t count = static_cast<int16_t>((high.Value << 8) | low.Value);
    if (std::abs(count) > kRebaseAbove) {
        Link.SendCommand(WheelResetPort, ClearWheelCounterCommand);
        Handwheel.Rebase(Axes[axis].Target);
        count = 0;
    }
    Handwheel.Select(axis, m);
    if (g.Wheel_Div == 0) {
        // Every count would divide by zero.
        Handwheel.SwitchOff();
        Lwheel.Hide();
        Edit1.SetText("Wheel division is 0, Wheel OFF");
        return;
    }
    if (!rebaseOwed && Axes[axis].Present && count != Handwheel.Counter()) {
        const long double steps = m * static_cast<long double>(Jog.UnitFactor()) * Params.Axis[axis].N_Pulses_unit /
                                  1000 * count / g.Wheel_Div;
        Axes[axis].Target = Wrap32(RoundHalfEven(steps) + Handwheel.Base());
        Axes[axis].Speed = WheelSpeedWord(g.Max_G00_Vel);
    }
    Handwheel.TakeCount(count);
}

void TControl_Unit::RefreshHandwheel() {
    Jog.SetUnitFactor(WheelUnitFactor(Params.Axis[0].Convert));
    const int32_t m = WheelMultiplierOf(KeyboardByte());
    const int axis = InputBBit::WheelAxis(Session.InputB());
    // A counter left uncleared would be counted from the new base: try
    // again next cycle, and move nothing meanwhile.
    if (!Link.SendCommand(WheelResetPort, ClearWheelCounterCommand)) return;
    Handwheel.Rebase(Axes[axis].Target);
    // Cleared before the label: a label that cannot be computed must not
    // fail again in every cycle.
    Handwheel.Refreshed();
    if (m == 0) {
        Lwheel.SetCaption("Off");
        return;
    }
    const Taxis_par& p = Params.Axis[axis];
    const int64_t hundredths = RoundHalfEven(CheckedDiv(m * 100.0L * Jog.UnitFactor(), p.Convert));
    Lwheel.SetCaption(p.Letter_Ident + " x " + FloatToStr(hundredths / 100000.0L));
}

void TControl_Unit::WheelClick() {
    if (Run.ProgramRunning()) return;
    ResetMachine();
    ResetAxisTargets();
    Handwheel.OweRefresh();
    if (Handwheel.On()) Handwheel.SwitchOff();
    else Handwheel.SwitchOn();
    Lwheel.SetVisible(Handwheel.On());
}
