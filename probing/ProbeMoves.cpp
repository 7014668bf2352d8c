// The three moves every probe cycle is made of: a probing move along a
// direction in the XY plane, a positioning move to a point, and a probing
// plunge of Z. Each goes through the interpreter's move set-up and waits in
// the machine's one wait, which runs the machine cycle itself. Each also
// writes its targets as the move's end targets, so that the progress hook
// measures the move's end from this move's end point and not from wherever
// an earlier move ended. Once the cycle has ended (a Reset, a HOLD, or a
// probing move that touched nothing) none of them starts a move.
#include <cmath>
#include <limits>

#include "ConsoleMoveWait.h"
#include "ControlUnit.h"
#include "Errors.h"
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

long double WorkMm(const TControl_Unit& c, int axis) {
    return static_cast<long double>(c.Axes[axis].Position) / c.Params.Axis[axis].N_Pulses_unit;
}

// The move's end is where every present axis is sent.
void EndTargetsAtTargets(TControl_Unit& c) {
    for (TAxisState& axis : c.Axes) {
        if (axis.Present) axis.EndTarget = axis.Target;
    }
}

}  // namespace

bool TOffsets::ProbeCycleEnded() const {
    const TControl_Unit& c = *Control_Unit;
    return probeCycle_.touchMissing || c.ResetCount != probeCycle_.resetCount || c.HoldCount != probeCycle_.holdCount;
}

// After a probing wait: the touch becomes the cycle's, and a wait that ended
// without the probe (the move reached its end) ends the cycle, since the
// end point is no edge.
void TOffsets::TakeTouch() {
    const TControl_Unit& c = *Control_Unit;
    if (ProbeCycleEnded()) return;
    for (int n = 0; n < 4; ++n) CycleTouchPoint[n] = c.TouchPoint[n];
    if (!c.ProbeTouched) {
        probeCycle_.touchMissing = true;
        ShowNoTouch();
    }
}

void TOffsets::ShowNoTouch() { Control_Unit->Edit1.SetText(kNoTouchText); }

void TOffsets::ProbeAlong(double angle) {
    if (ProbeCycleEnded()) return;
    TControl_Unit& c = *Control_Unit;
    const long double along[2] = {kProbingReachMm * std::cos(static_cast<long double>(angle)),
                                  kProbingReachMm * std::sin(static_cast<long double>(angle))};
    int32_t targets[2] = {};
    for (int n : {kX, kY}) targets[n] = StepsAt(along[n] + WorkMm(c, n), c.Params.Axis[n].N_Pulses_unit);
    for (int n : {kX, kY}) {
        if (c.Axes[n].Present) c.Axes[n].Target = targets[n];
    }
    EndTargetsAtTargets(c);
    VRunMDI->SetFeedMove();
    c.WaitForProbeTouch();
    TakeTouch();
}

void TOffsets::MoveToPoint(double x, double y, double z, double a) {
    if (ProbeCycleEnded()) return;
    TControl_Unit& c = *Control_Unit;
    const double point[4] = {x, y, z, a};
    int32_t targets[4] = {};
    for (int n = 0; n < 4; ++n) targets[n] = StepsAt(point[n], c.Params.Axis[n].N_Pulses_unit);
    for (int n = 0; n < 4; ++n) {
        if (c.Axes[n].Present) c.Axes[n].Target = targets[n];
    }
    EndTargetsAtTargets(c);
    VRunMDI->FeedRate = probeCycle_.feeds.positioning;
    VRunMDI->SetRapidMove();
    c.WaitForMove = true;
    c.Delay(100);
    // The progress hook clears WaitForMove at the move's end, a Reset too.
    MoveWait wait;
    wait.since = SequenceStart{probeCycle_.resetCount, probeCycle_.holdCount};
    wait.ended = [&c] { return !c.WaitForMove; };
    wait.hold = HoldEnds::WhenHeld;
    wait.closedPort = ClosedPort::WaitsOnEvents;
    AwaitMoveEnd(c, wait);
}

bool TOffsets::PlungeZ() {
    if (ProbeCycleEnded()) return false;
    TControl_Unit& c = *Control_Unit;
    VRunMDI->FeedRate = probeCycle_.feeds.fast;
    if (c.Axes[kZ].Present)
        c.Axes[kZ].Target = StepsAt(WorkMm(c, kZ) - probeCycle_.downMm, c.Params.Axis[kZ].N_Pulses_unit);
    EndTargetsAtTargets(c);
    VRunMDI->SetFeedMove();
    c.WaitForProbeTouch();
    // What the wait saw as it ended, not the "Sensor" box, which follows the
    // probe only on keyboard ticks.
    return !c.ProbeTouched;
}

// The Z touch's plunge: 300 mm down at the feed, until the probe touches.
void TOffsets::PlungeAndTouchZ(double feed) {
    if (ProbeCycleEnded()) return;
    TControl_Unit& c = *Control_Unit;
    VRunMDI->FeedRate = feed;
    // Without Z no plunge is set up, and the wait ends at the first move-end
    // test, where the axes stand.
    if (c.Axes[kZ].Present)
        c.Axes[kZ].Target = StepsAt(WorkMm(c, kZ) - kPlungeReachMm, c.Params.Axis[kZ].N_Pulses_unit);
    EndTargetsAtTargets(c);
    if (c.Axes[kZ].Present) VRunMDI->SetFeedMove();
    c.WaitForProbeTouch();
    TakeTouch();
}
