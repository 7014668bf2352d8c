// The progress hook of the machine cycle: it decides when a move has ended,
// steps arcs and followed lines, releases the canned cycles' sub-move waits
// and the console's probing and positioning waits, and starts the next block
// of the program; the wait of a block for the move under way to end, and
// RUN's resumption of a held block. Also the set-position words of G92.
#include <cstdlib>

#include "MachineInterface.h"
#include "MoveSetup.h"
#include "RunMDI.h"

void TVRunMDI::MotionProgress() {
    MachineInterface& m = Machine();
    // A probing wait or a positioning move of the console is not the
    // program's move: its end, and the stepping of a held program's line or
    // arc, must not start or move program blocks.
    const bool programsOwnMove = !m.ConsoleMoveUnderWay();
    bool done = !CycleActive;
    int64_t remainingSteps = 0;
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.AxisPresent(n)) continue;
        remainingSteps += std::llabs(int64_t{m.EndTarget(n)} - m.Position(n));
        if (!m.MoveComplete(n)) done = false;
    }
    const long double closeEnoughSteps = 0.0001L * FeedRate * m.Parameters().GeneralParams.Dist_to_end_line *
                                         FeedOverridePercent(m);
    if (closeEnoughSteps >= remainingSteps && !SingleStepPause) done = true;
    // A block waiting for the move under way hands over to no other block.
    const bool handsOverEarly = ContinuousBlock && !MoveEndWait;
    if (ArcActive && programsOwnMove) {
        done = false;
        const MachineResetWatch watch(m);
        try {
            ArcStep();
        } catch (...) {
            RethrowNamingQueuedLine(0);
        }
        // A Reset during the step's window messages has ended the run.
        if (watch.ResetSince()) return;
        if (!ArcActive && handsOverEarly) NextBlock();
    }
    if (CycleActive) {
        if (done) CycleMoveWait = false;
        done = false;
    }
    if (FollowActive && programsOwnMove) {
        done = false;
        try {
            FollowLine();
        } catch (...) {
            RethrowNamingQueuedLine(0);
        }
        if (!FollowActive && handsOverEarly) NextBlock();
    }
    if (!done) return;
    m.ReportMoveEnd();
    if (!programsOwnMove) return;
    if (MoveEndWait) MoveEndWait = false;
    else NextBlock();
}

bool TVRunMDI::WaitForMoveEnd() {
    MachineInterface& m = Machine();
    // Without the line no move is under way that could still end.
    if (!m.ProgramRunning() || !m.MoveActive() || !m.PortOpen()) return true;
    const MachineResetWatch watch(m);
    // The cycles run here, one after the other; the update timer would only
    // start more of them inside.
    const bool timerWasOn = m.UpdateTimerEnabled();
    m.EnableUpdateTimer(false);
    MoveEndWait = true;
    MoveWait wait;
    wait.ended = [this] { return !MoveEndWait; };
    wait.abandoned = [&m] { return !m.ProgramRunning(); };
    m.AwaitMoveEnd(wait);
    MoveEndWait = false;
    m.EnableUpdateTimer(timerWasOn);
    return !watch.ResetSince() && m.ProgramRunning();
}

void TVRunMDI::ResumeBlock() {
    AxisMoves& m = Machine();
    // A followed line or an arc takes its next point from where the axes
    // stand at its next step.
    if (FollowActive || ArcActive) return;
    // A canned cycle goes on with the sub-move it was held in, which its
    // wait is still waiting for; a probe move goes on at its feed.
    AxisValues endPoints;
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n)) endPoints[n] = m.EndTarget(n);
    }
    m.SetTargets(endPoints);
    const bool feed =
        CycleActive ? CycleFeedMove : Modal.motion == MotionMode::Feed || Modal.motion == MotionMode::Probe;
    try {
        if (feed) SetFeedMove();
        else SetRapidMove();
    } catch (...) {
        RethrowNamingQueuedLine(0);
    }
}

void TVRunMDI::SetPositionX() { Machine().SetWorkPosition(0, Xaxis.Text()); }
void TVRunMDI::SetPositionY() { Machine().SetWorkPosition(1, Yaxis.Text()); }
void TVRunMDI::SetPositionZ() { Machine().SetWorkPosition(2, Zaxis.Text()); }
void TVRunMDI::SetPositionA() { Machine().SetWorkPosition(3, Aaxis.Text()); }
