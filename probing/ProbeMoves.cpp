// The three moves every probe cycle is made of: a probing move along a
// direction in the XY plane, a positioning move to a point, and a probing
// plunge of Z. Each drives the machine's axes as the interpreter does,
// through the interpreter's move set-up, and waits in the machine's one
// wait, which runs the machine cycle itself. Each also writes its targets
// as the move's end targets, so that the progress hook measures the move's
// end from this move's end point and not from wherever an earlier move
// ended. Once the cycle has ended (a Reset, a HOLD, or a
// probing move that touched nothing) none of them starts a move.
#include <cmath>
#include <limits>

#include "AxisMoves.h"
#include "Errors.h"
#include "MachineWaits.h"
#include "Offsets.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
// How far a probing move in the XY plane goes looking for a touch, and a
// plunge of the Z touch.
constexpr long double kProbingReachMm = 600;
constexpr long double kPlungeReachMm = 300;
constexpr const char kNoTouchText[] = "No touch: probe cycle ended";

// A target in steps, refused when it does not fit the controller's range.
int32_t StepsAt(long double mm, double stepsPerMm) {
    const int64_t steps = RoundHalfEven(mm * stepsPerMm);
    if (steps < std::numeric_limits<int32_t>::min() || steps > std::numeric_limits<int32_t>::max())
        throw EOverflow();
    return static_cast<int32_t>(steps);
}

double StepsPerMm(const AxisMoves& m, int axis) { return m.Parameters().Axis[axis].N_Pulses_unit; }

long double WorkMm(const AxisMoves& m, int axis) {
    return static_cast<long double>(m.Position(axis)) / StepsPerMm(m, axis);
}

// The present axes among `steps` are sent there; the move's end is where
// every present axis is sent.
void SendPresentAxes(AxisMoves& m, const AxisValues& steps) {
    AxisValues targets, ends;
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.AxisPresent(n)) continue;
        targets[n] = steps[n];
        ends[n] = steps[n] ? *steps[n] : m.Target(n);
    }
    m.SetTargets(targets);
    m.SetEndTargets(ends);
}

}  // namespace

bool TOffsets::ProbeCycleEnded() const {
    const MachineWaits& w = Waits();
    return probeCycle_.touchMissing || w.ResetCount() != probeCycle_.resetCount ||
           w.HoldCount() != probeCycle_.holdCount;
}

// After a probing wait: the touch becomes the cycle's, and a wait that ended
// without the probe (the move reached its end) ends the cycle, since the
// end point is no edge.
void TOffsets::TakeTouch(MoveWaitEnd end) {
    if (ProbeCycleEnded()) return;
    for (int n = 0; n < kAxisCount; ++n) CycleTouchPoint[n] = Moves().TouchPoint(n);
    if (end != MoveWaitEnd::Touched) {
        probeCycle_.touchMissing = true;
        ShowNoTouch();
    }
}

void TOffsets::ShowNoTouch() { Services().ShowStatus(kNoTouchText); }

void TOffsets::ProbeAlong(double angle) {
    if (ProbeCycleEnded()) return;
    AxisMoves& m = Moves();
    const long double along[2] = {kProbingReachMm * std::cos(static_cast<long double>(angle)),
                                  kProbingReachMm * std::sin(static_cast<long double>(angle))};
    AxisValues targets;
    for (int n : {kX, kY}) targets[n] = StepsAt(along[n] + WorkMm(m, n), StepsPerMm(m, n));
    SendPresentAxes(m, targets);
    VRunMDI->SetFeedMove();
    TakeTouch(Waits().WaitForProbeTouch());
}

void TOffsets::MoveToPoint(double x, double y, double z, double a) {
    if (ProbeCycleEnded()) return;
    AxisMoves& m = Moves();
    const double point[kAxisCount] = {x, y, z, a};
    AxisValues targets;
    for (int n = 0; n < kAxisCount; ++n) targets[n] = StepsAt(point[n], StepsPerMm(m, n));
    SendPresentAxes(m, targets);
    VRunMDI->FeedRate = probeCycle_.feeds.positioning;
    VRunMDI->SetRapidMove();
    m.MarkConsoleMove(ConsoleMove::Positioning, true);
    Waits().Delay(100);
    // The progress hook clears the mark at the move's end, a Reset too.
    MoveWait wait;
    wait.since = SequenceStart{probeCycle_.resetCount, probeCycle_.holdCount};
    wait.ended = [&m] { return !m.ConsoleMoveMarked(ConsoleMove::Positioning); };
    wait.hold = HoldEnds::WhenHeld;
    wait.closedPort = ClosedPort::WaitsOnEvents;
    Waits().AwaitMoveEnd(wait);
}

bool TOffsets::PlungeZ() {
    if (ProbeCycleEnded()) return false;
    AxisMoves& m = Moves();
    VRunMDI->FeedRate = probeCycle_.feeds.fast;
    AxisValues plunge;
    if (m.AxisPresent(kZ)) plunge[kZ] = StepsAt(WorkMm(m, kZ) - probeCycle_.downMm, StepsPerMm(m, kZ));
    SendPresentAxes(m, plunge);
    VRunMDI->SetFeedMove();
    // What the wait saw as it ended, not the "Sensor" box, which follows the
    // probe only on keyboard ticks.
    return Waits().WaitForProbeTouch() != MoveWaitEnd::Touched;
}

// The Z touch's plunge: 300 mm down at the feed, until the probe touches.
void TOffsets::PlungeAndTouchZ(double feed) {
    if (ProbeCycleEnded()) return;
    AxisMoves& m = Moves();
    VRunMDI->FeedRate = feed;
    // Without Z no plunge is set up, and the wait ends at the first move-end
    // test, where the axes stand.
    AxisValues plunge;
    if (m.AxisPresent(kZ)) plunge[kZ] = StepsAt(WorkMm(m, kZ) - kPlungeReachMm, StepsPerMm(m, kZ));
    SendPresentAxes(m, plunge);
    if (m.AxisPresent(kZ)) VRunMDI->SetFeedMove();
    TakeTouch(Waits().WaitForProbeTouch());
}
