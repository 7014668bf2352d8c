// Work-system selection G54 to G58, the probing wait and the touch latch.
// Nothing here talks to the controller: the next status exchange sends the
// new offsets and targets.
#include <optional>

#include "AxisStepRange.h"
#include "CheckedMath.h"
#include "ConsoleMoveWait.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "Errors.h"
#include "EventLoop.h"
#include "NumberText.h"
#include "Rounding.h"
#include "Offsets.h"
#include "VDigitize.h"

namespace {

constexpr int kZ = 2;
constexpr const char* kAxisLetters[] = {"X", "Y", "Z", "A"};

}  // namespace

void TControl_Unit::SelectWorkOffset(int system) { Edition.SelectWorkOffset(*this, system); }

// The offset of work system `system` (0..4 = G54..G58, table row system + 1)
// on the axis, in steps: its row plus the fixture offset, plus the tool
// length on Z. Worked out in 64 bits; an offset of a present axis beyond the
// controller's 32-bit range would wrap every target, and is refused.
int32_t TControl_Unit::WorkOffsetSteps(int system, int axis) const { return WorkOffsetSteps(Params, system, axis); }

int32_t TControl_Unit::WorkOffsetSteps(const TParameters& model, int system, int axis) const {
    const Tgeneral& g = model.GeneralParams;
    long double mm = static_cast<long double>(g.OffsetTable[system + 1][axis + 1]) + g.OffsetTable[kFixtureRow][axis + 1];
    if (axis == kZ) mm += Tool.LengthOffset();
    const long double steps = mm * model.Axis[axis].N_Pulses_unit;
    if (!Axes[axis].Present) return Wrap32(RoundHalfEven(steps));
    const std::optional<int32_t> inRange = StepsInAxisRange(steps);
    if (!inRange)
        throw Exception("G" + IntToStr(54 + system) + ": the " + kAxisLetters[axis] +
                        " offset is beyond the axis range");
    return *inRange;
}

// The first ticked system, as ReselectWorkOffset takes it.
void TControl_Unit::RefuseWorkOffsetInForce(const TParameters& model) const {
    for (int system = 0; system < kWorkSystemCount; ++system) {
        if (!Offsets->WorkSystemBox(system)->Checked()) continue;
        for (int n = 0; n < kAxisCount; ++n) WorkOffsetSteps(model, system, n);
        return;
    }
}

void TControl_Unit::SelectWorkOffsetHere(int system) {
    // Every new offset first: a refused one selects nothing.
    int32_t newOffset[kAxisCount];
    for (int n = 0; n < kAxisCount; ++n) newOffset[n] = WorkOffsetSteps(system, n);
    for (int i = 0; i < kWorkSystemCount; ++i) {
        TCheckBox& box = *Offsets->WorkSystemBox(i);
        box.SetChecked(i == system);
        box.SetEnabled(i == system);
    }
    // Every position shifted, then the offsets stored: the axes keep their
    // machine positions throughout.
    for (int n = 0; n < kAxisCount; ++n)
        Axes[n].Position = Wrap32(int64_t{Axes[n].Position} + Axes[n].OffsetSteps - newOffset[n]);
    for (int n = 0; n < kAxisCount; ++n) Axes[n].OffsetSteps = newOffset[n];
    for (TAxisState& axis : Axes) {
        if (axis.Present) axis.Target = axis.Position;
    }
}

void TControl_Unit::SelectG54() { SelectWorkOffset(0); }
void TControl_Unit::SelectG55() { SelectWorkOffset(1); }
void TControl_Unit::SelectG56() { SelectWorkOffset(2); }
void TControl_Unit::SelectG57() { SelectWorkOffset(3); }
void TControl_Unit::SelectG58() { SelectWorkOffset(4); }

// Runs the machine cycle itself until the probe input switches on, the
// surface pattern reaches its floor, or the move ends (the progress hook
// ends the run state's probing wait) or a Reset ends it. Without a port it rests on
// the event loop after each cycle, which returns at once.
MoveWaitEnd TControl_Unit::WaitForProbeTouch() {
    const ResetWatch watch(*this);
    Timer_Update.SetEnabled(false);
    Service.Withdraw();
    Delay(50);
    if (watch.ResetSince()) {
        // The Reset stopped the axes and switched the timer on again; a wait
        // started now would only end at the next move-end test.
        Touch.NoteTouched(false);
        return MoveWaitEnd::Reset;
    }
    Run.Change(RunEvent::ProbingBegins);
    Touch.NoteTouched(false);
    MoveWait wait;
    wait.ended = [this] { return Touch.Touched() || !Run.ProbingWaited(); };
    wait.touched = [this] {
        Touch.NoteTouched((Session.InputB() & InputBBit::Probe) != 0 || BelowSurfaceFloor());
        return Touch.Touched();
    };
    wait.closedPort = ClosedPort::WaitsOnEvents;
    wait.messagesAfterEachCycle = true;
    AwaitMoveEnd(*this, wait);
    if (!watch.ResetSince()) LatchTouchPoint();
    Timer_Update.SetEnabled(true);
    ProcessMessages();
    // As the wait and the messages after it have left it.
    if (watch.ResetSince()) return MoveWaitEnd::Reset;
    return Touch.Touched() ? MoveWaitEnd::Touched : MoveWaitEnd::MoveEnded;
}

bool TControl_Unit::BelowSurfaceFloor() const {
    return VDigitize->SurfaceRunning &&
           CheckedDiv(Axes[kZ].Position, Params.Axis[kZ].N_Pulses_unit) < VDigitize->ZminLevel;
}

void TControl_Unit::LatchTouchPoint() {
    for (int n = 0; n < kAxisCount; ++n) {
        TAxisState& axis = Axes[n];
        if (!axis.Present) continue;
        axis.Target = axis.Position;
        const Taxis_par& p = Params.Axis[n];
        const long double workSteps = CheckedDiv(CheckedDiv(axis.Position * 10000.0L, p.N_Pulses_unit), p.Convert);
        Touch.LatchPoint(n, static_cast<double>(RoundHalfEven(workSteps) / 10000.0L));
    }
}
