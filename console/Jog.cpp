// Manual moves of single axes: the jog operation that every manual move goes
// through (jog buttons, Movements menu, pendant keys, held-button repeat), and
// the handlers of the jog buttons. A jog never talks to the controller: it
// writes the axis's target and speed, and the next machine cycle sends them.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "Rounding.h"

namespace {

constexpr int32_t kContinuousStepAbove = 1000;  // the manual step above this: continuous jog

// The jog routines count X's Convert strictly between 25.3 and 25.5 as inch.
bool JogInInches(double convertX) { return convertX > 25.3 && convertX < 25.5; }

}  // namespace

void TControl_Unit::WireJogControls() {
    Home_Act.SetHint("Check mark to take an axis home");
    BAxis_0_for.OnClick = [this](TComponent&) { BAxis_0_forClick(); };
    BAxis_0_rev.OnClick = [this](TComponent&) { BAxis_0_revClick(); };
    BAxis_1_for.OnClick = [this](TComponent&) { BAxis_1_forClick(); };
    BAxis_1_rev.OnClick = [this](TComponent&) { BAxis_1_revClick(); };
    BAxis_2_for.OnClick = [this](TComponent&) { BAxis_2_forClick(); };
    BAxis_2_rev.OnClick = [this](TComponent&) { BAxis_2_revClick(); };
    BAxis_3_for.OnClick = [this](TComponent&) { BAxis_3_forClick(); };
    BAxis_3_rev.OnClick = [this](TComponent&) { BAxis_3_revClick(); };
    for (int n = 0; n < kAxisCount; ++n) {
        for (bool plus : {true, false}) {
            TButton& button = *JogButton(n, plus);
            button.OnMouseDown = [this](TComponent& sender, TMouseButton) { BAxis_MouseDown(sender); };
            button.OnMouseUp = [this](TComponent& sender, TMouseButton) { BAxis_MouseUp(sender); };
            // A held button whose release never reaches it (the pointer left
            // first) must not keep the axis running.
            button.OnMouseLeave = [this](TComponent& sender) { BAxis_MouseUp(sender); };
        }
    }
    OnMouseMove = [this](TComponent&) { FormMouseMove(); };
}

int32_t TControl_Unit::JogSpeedWord(int axis) const {
    return Wrap32(
        RoundHalfEven(static_cast<long double>(Jog.ManualVelocity()) * 0.3L * Params.Axis[axis].N_Pulses_unit));
}

void TControl_Unit::JogAxis(int axis, int32_t step, int32_t speed, int32_t dir) {
    // A second request for an axis that homes would start a second homing
    // nested inside the first (a held key repeats every tick).
    if (Jog.HomeSequenceRunning(axis)) return;
    if (axis == (Session.InputB() >> InputBBit::WheelAxisShift) && Handwheel.On()) {
        Edit1.SetText("Wheel active in that axis");
        return;
    }
    Jog.SetUnitFactor(JogInInches(Params.Axis[0].Convert) ? 2.54 : 1.0);
    if (Jog.ManualStep() > kContinuousStepAbove)
        step = Wrap32(RoundHalfEven(static_cast<long double>(Jog.ManualVelocity()) * 0.02L * Overrides.Rapid()));
    TAxisState& a = Axes[axis];
    a.Speed = speed;
    if (Home_Act.Checked() && Jog.HomingAxis() == -1) {
        a.Target = Wrap32(int64_t{dir} * kFarHomingSteps);
        HomeAxis(axis);
        return;
    }
    // From the present position, not the previous target: repeated jogs stay
    // at most one step ahead of the axis.
    const long double steps =
        static_cast<long double>(step) * Jog.UnitFactor() * Params.Axis[axis].N_Pulses_unit * dir / 1000;
    a.Target = Wrap32(RoundHalfEven(steps + a.Position));
}

namespace {
// The button's axis and its direction before Key_dir.
void JogByButton(TControl_Unit& c, int axis, int32_t sign) {
    c.JogAxis(axis, c.Jog.ManualStep(), c.JogSpeedWord(axis), sign * c.Params.Axis[axis].Key_dir);
}
}  // namespace

void TControl_Unit::BAxis_0_forClick() { JogByButton(*this, 0, +1); }
void TControl_Unit::BAxis_0_revClick() { JogByButton(*this, 0, -1); }
void TControl_Unit::BAxis_1_forClick() { JogByButton(*this, 1, +1); }
void TControl_Unit::BAxis_1_revClick() { JogByButton(*this, 1, -1); }
void TControl_Unit::BAxis_2_forClick() { JogByButton(*this, 2, +1); }
void TControl_Unit::BAxis_2_revClick() { JogByButton(*this, 2, -1); }
void TControl_Unit::BAxis_3_forClick() { JogByButton(*this, 3, +1); }
void TControl_Unit::BAxis_3_revClick() { JogByButton(*this, 3, -1); }

void TControl_Unit::AxisMovement(TComponent& sender) {
    const int tag = sender.Tag();
    const int axis = (tag < 0 ? -tag : tag) - 1;
    if (axis < 0 || axis > 3) return;  // not a generated item
    JogByButton(*this, axis, tag > 0 ? +1 : -1);
}

void TControl_Unit::BAxis_MouseDown(TComponent& sender) {
    for (TAxisState& a : Axes) {
        if (&sender == a.JogPlusButton) a.JogHeld = +1;
        if (&sender == a.JogMinusButton) a.JogHeld = -1;
    }
}

void TControl_Unit::BAxis_MouseUp(TComponent& sender) {
    for (TAxisState& a : Axes) {
        if (&sender == a.JogPlusButton || &sender == a.JogMinusButton) a.JogHeld = 0;
    }
}

void TControl_Unit::FormMouseMove() {
    for (TAxisState& a : Axes) a.JogHeld = 0;
}

// Once per keyboard tick for each present axis: a held pendant jog key or
// jog button jogs again; with "Home" ticked a held key re-requests homing,
// a held button repeats nothing.
void TControl_Unit::RepeatHeldJogs(int axis) {
    int32_t key = 0;
    const int32_t keyPort = Params.GeneralParams.KeyPort;
    if (keyPort == PendantByte::PortOfInputA) key = Session.InputA() & PendantByte::KeyCodeBits;
    else if (keyPort == PendantByte::PortOfInputC) key = Session.InputC() & PendantByte::KeyCodeBits;
    const int32_t speed = JogSpeedWord(axis);
    const Taxis_par& p = Params.Axis[axis];
    int32_t held = Axes[axis].JogHeld;
    // 0 is never a key: it is what a failed read or an unset key code gives.
    if (key != 0 && key == p.Key_Code_For) {
        held = +1;
        if (Home_Act.Checked() && !Run.MoveActive()) JogAxis(axis, Jog.ManualStep(), speed, p.Key_dir);
    }
    if (key != 0 && key == p.Key_Code_Rev) {
        held = -1;
        if (Home_Act.Checked() && !Run.MoveActive()) JogAxis(axis, Jog.ManualStep(), speed, -p.Key_dir);
    }
    if (held != 0 && !Run.MoveActive() && !Home_Act.Checked()) JogAxis(axis, Jog.ManualStep(), speed, held * p.Key_dir);
}
