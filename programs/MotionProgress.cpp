// The progress hook of the machine cycle: it decides when a move has ended,
// steps arcs and followed lines, releases the canned cycles' sub-move waits
// and the console's probing and positioning waits, and starts the next block
// of the program; the wait of a block for the move under way to end, and
// RUN's resumption of a held block. Also the set-position words of G92.
#include "MotionProgress.h"

#include <cstdlib>
#include <exception>

#include "ControlUnit.h"
#include "ErrorBoundary.h"
#include "MoveSetup.h"
#include "RunMDI.h"
#include "Offsets.h"
#include "forms/VDigitize.h"

namespace {

constexpr uint8_t kMoveComplete = 0x04;  // AxisStatus

// A failed block must not leave the run going: the next cycle would drop
// it and go on, and an error repeating every cycle would stack messages.
void HoldAndEndRun(TControl_Unit& c) {
    c.HoldRequest = true;  // the hold job of this same cycle stops the axes
    c.ProgramRunning = false;
    c.MoveActive = false;
    VRunMDI->FollowActive = false;
    VRunMDI->ArcActive = false;
    VRunMDI->RestartActive = false;
}

}  // namespace

void RunProgramStepGuarded(TControl_Unit& console, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // Stopped before the message, whose box runs a nested message loop.
        HoldAndEndRun(console);
        const std::exception_ptr error = std::current_exception();
        RunGuarded([error] { std::rethrow_exception(error); });
    }
}

// Job 3 of the machine cycle.
void TControl_Unit::MotionProgress() {
    RunProgramStepGuarded(*this, [] { VRunMDI->MotionProgress(); });
}

void TVRunMDI::MotionProgress() {
    TControl_Unit& c = *Control_Unit;
    // A probing wait or a positioning move of the console is not the
    // program's move: its end, and the stepping of a held program's line or
    // arc, must not start or move program blocks.
    const bool programsOwnMove = !c.ProbeCycleActive && !c.WaitForMove;
    bool done = !CycleActive;
    int64_t remainingSteps = 0;
    for (int n = 0; n < 4; ++n) {
        const TAxisState& axis = c.Axes[n];
        if (!axis.Present) continue;
        remainingSteps += std::llabs(int64_t{axis.EndTarget} - axis.Position);
        if (!(c.AxisStatus[n] & kMoveComplete)) done = false;
    }
    const long double closeEnoughSteps = 0.0001L * FeedRate * c.Params.GeneralParams.Dist_to_end_line *
                                         FeedOverridePercent(c);
    if (closeEnoughSteps >= remainingSteps && !SingleStepPause) done = true;
    // A block waiting for the move under way hands over to no other block.
    const bool handsOverEarly = ContinuousBlock && !MoveEndWait;
    if (ArcActive && programsOwnMove) {
        done = false;
        ArcStep();
        if (!ArcActive && handsOverEarly) NextBlock();
    }
    if (CycleActive) {
        if (done) CycleMoveWait = false;
        done = false;
    }
    if (FollowActive && programsOwnMove) {
        done = false;
        FollowLine();
        if (!FollowActive && handsOverEarly) NextBlock();
    }
    if (!done) return;
    if (c.ProbeCycleActive) c.LatchTouchPoint();
    // Raised at every move end; a probing wait reads the probe input after it.
    c.ProbeTouched = true;
    c.ProbeCycleActive = false;
    c.WaitForMove = false;
    if (VDigitize->SurfaceRunning || VDigitize->MultipleRunning) c.LatchTouchPoint();
    if (!programsOwnMove) return;
    if (MoveEndWait) MoveEndWait = false;
    else NextBlock();
}

bool TVRunMDI::WaitForMoveEnd() {
    TControl_Unit& c = *Control_Unit;
    // Without the line no move is under way that could still end.
    if (!c.ProgramRunning || !c.MoveActive || !c.PortOpen()) return true;
    const ResetWatch watch(c);
    // The cycles run here, one after the other; the update timer would only
    // start more of them inside.
    const bool timerWasOn = c.Timer_Update.Enabled();
    c.Timer_Update.SetEnabled(false);
    MoveEndWait = true;
    while (MoveEndWait && c.ProgramRunning && c.PortOpen() && !watch.ResetSince()) c.MachineCycle();
    MoveEndWait = false;
    c.Timer_Update.SetEnabled(timerWasOn);
    return !watch.ResetSince() && c.ProgramRunning;
}

void TVRunMDI::ResumeBlock() {
    TControl_Unit& c = *Control_Unit;
    // A followed line, an arc or a canned cycle takes its next point from
    // where the axes stand at its next step.
    if (FollowActive || ArcActive || CycleActive) return;
    for (TAxisState& axis : c.Axes) {
        if (axis.Present) axis.Target = axis.EndTarget;
    }
    if (MotionMode == 1) SetFeedMove();
    else SetRapidMove();
}

void TVRunMDI::SetPositionX() {
    Offsets->XValue.SetText(Xaxis.Text());
    Offsets->MeasureXClick();
}

void TVRunMDI::SetPositionY() {
    Offsets->YValue.SetText(Yaxis.Text());
    Offsets->MeasureYClick();
}

void TVRunMDI::SetPositionZ() {
    Offsets->ZValue.SetText(Zaxis.Text());
    Offsets->MeasureZClick();
}

void TVRunMDI::SetPositionA() {
    Offsets->AValue.SetText(Aaxis.Text());
    Offsets->MeasureAClick();
}
