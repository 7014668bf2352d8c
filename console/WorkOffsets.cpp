// Work-system selection G54 to G58, the probing wait and the touch latch.
// Nothing here talks to the controller: the next status exchange sends the
// new offsets and targets.
#include "CheckedMath.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "EventLoop.h"
#include "Rounding.h"
#include "Offsets.h"
#include "VDigitize.h"

namespace {

constexpr int kFixtureRow = 0;
constexpr int kZ = 2;

}  // namespace

void TControl_Unit::SelectWorkOffset(int system) { Edition.SelectWorkOffset(*this, system); }

// system 0..4 = G54..G58; the offset table's row is system + 1.
void TControl_Unit::SelectWorkOffsetHere(int system) {
    for (int i = 0; i < 5; ++i) {
        TCheckBox& box = *Offsets->WorkSystemBox(i);
        box.SetChecked(i == system);
        box.SetEnabled(i == system);
    }
    const Tgeneral& g = Params.GeneralParams;
    const int row = system + 1;
    // Every new offset first, then every position shifted, then the offsets
    // stored: the axes keep their machine positions throughout.
    int32_t newOffset[4];
    for (int n = 0; n < 4; ++n) {
        long double mm = static_cast<long double>(g.OffsetTable[row][n + 1]) + g.OffsetTable[kFixtureRow][n + 1];
        if (n == kZ) mm += ToolLengthOffset;
        newOffset[n] = Wrap32(RoundHalfEven(mm * Params.Axis[n].N_Pulses_unit));
    }
    for (int n = 0; n < 4; ++n)
        Axes[n].Position = Wrap32(int64_t{Axes[n].Position} + Axes[n].OffsetSteps - newOffset[n]);
    for (int n = 0; n < 4; ++n) Axes[n].OffsetSteps = newOffset[n];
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
// clears ProbeCycleActive) or a Reset ends it.
void TControl_Unit::WaitForProbeTouch() {
    const ResetWatch watch(*this);
    Timer_Update.SetEnabled(false);
    ServicePermitted = false;
    Delay(50);
    if (watch.ResetSince()) {
        // The Reset stopped the axes and switched the timer on again; a wait
        // started now would only end at the next move-end test.
        ProbeTouched = false;
        return;
    }
    ProbeCycleActive = true;
    ProbeTouched = false;
    while (!ProbeTouched && ProbeCycleActive) {
        MachineCycle();
        ProbeTouched = (InputB & InputBBit::Probe) != 0 || BelowSurfaceFloor();
        // Without a port the cycle returns at once: wait for events instead
        // of spinning.
        if (PortOpen()) ProcessMessages();
        else WaitForEvents(5);
    }
    if (!watch.ResetSince()) LatchTouchPoint();
    Timer_Update.SetEnabled(true);
    ProcessMessages();
}

bool TControl_Unit::BelowSurfaceFloor() const {
    return VDigitize->SurfaceRunning &&
           CheckedDiv(Axes[kZ].Position, Params.Axis[kZ].N_Pulses_unit) < VDigitize->ZminLevel;
}

void TControl_Unit::LatchTouchPoint() {
    for (int n = 0; n < 4; ++n) {
        TAxisState& axis = Axes[n];
        if (!axis.Present) continue;
        axis.Target = axis.Position;
        const Taxis_par& p = Params.Axis[n];
        const long double workSteps = CheckedDiv(CheckedDiv(axis.Position * 10000.0L, p.N_Pulses_unit), p.Convert);
        TouchPoint[n] = static_cast<double>(RoundHalfEven(workSteps) / 10000.0L);
    }
}
