// The digitizer's two kinds of move. A probing move goes at the probing feed
// until the probe touches or the move ends, and latches the touch point. A
// positioning move goes at the rapid speed and is waited for. In the surface
// pattern the floor (Z min) stands for the part wherever the part lies
// deeper: no move is sent below it, and a move that goes down onto it ends
// there as at the part. The moves drive the machine's axes as the
// interpreter does, and each waits in the machine's one wait, which runs the
// machine cycle itself with the update timer off, so one cycle runs at a
// time. Once a Reset or a HOLD has come during the pattern, or the walk has
// lost the part, no move starts.
#include <algorithm>
#include <cmath>
#include <limits>

#include "AxisMoves.h"
#include "Errors.h"
#include "MachineWaits.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "VDigitize.h"

namespace {

constexpr double kUnchanged = std::numeric_limits<double>::quiet_NaN();
constexpr int kZ = 2;
// Cycles in which the axes stand still with the probe on before a
// positioning move counts as held up by the part; a move that has just
// begun stands still for one.
constexpr int kCyclesBlockedAtTouch = 3;

int32_t FittingSteps(int64_t steps) {
    if (steps < std::numeric_limits<int32_t>::min() || steps > std::numeric_limits<int32_t>::max())
        throw EOverflow();
    return static_cast<int32_t>(steps);
}

int32_t StepsAt(long double mm, double stepsPerMm) { return FittingSteps(RoundHalfEven(mm * stepsPerMm)); }

// The lowest step that is not below `mm`.
int32_t StepsAtOrAbove(long double mm, double stepsPerMm) {
    const long double steps = std::ceil(mm * stepsPerMm);
    if (!(steps >= std::numeric_limits<int32_t>::min() && steps <= std::numeric_limits<int32_t>::max()))
        throw EOverflow();
    return static_cast<int32_t>(steps);
}

// A move from `fromMm` that goes down to the floor or below it ends where
// its line meets the floor: every axis that moves is shortened alike, so the
// move keeps its direction. True when the move goes down onto the floor; a
// move along the floor does not.
bool EndOnTheFloor(double targetsMm[kAxisCount], const double fromMm[kAxisCount], double floorMm) {
    const double z = targetsMm[kZ];
    if (std::isnan(z) || z > floorMm || !(z < fromMm[kZ])) return false;
    // Standing on the floor or below it already: the move goes nowhere.
    const double share = fromMm[kZ] > floorMm ? (fromMm[kZ] - floorMm) / (fromMm[kZ] - z) : 0;
    for (int n = 0; n < kAxisCount; ++n) {
        if (n != kZ && !std::isnan(targetsMm[n])) targetsMm[n] = fromMm[n] + share * (targetsMm[n] - fromMm[n]);
    }
    targetsMm[kZ] = floorMm;
    return true;
}

}  // namespace

double TVDigitize::ProbingFeed(int k) const {
    const long double feed = static_cast<long double>(StrToFloat(ProveFeed.Text())) *
                             Moves().Parameters().Axis[0].Convert * k;
    return static_cast<double>(RoundHalfEven(feed));
}

bool TVDigitize::Stopped() const {
    const MachineWaits& w = Waits();
    return partLost_ || w.ResetCount() != resetCountAtStart_ || w.HoldCount() != holdCountAtStart_;
}

double TVDigitize::PresentMm(int axis) const {
    const AxisMoves& m = Moves();
    return static_cast<double>(static_cast<long double>(m.Position(axis)) /
                               m.Parameters().Axis[axis].N_Pulses_unit);
}

bool TVDigitize::ProbeInputOn() const { return Moves().ProbeInputOn(); }

void TVDigitize::SetTargets(const double requestedMm[kAxisCount]) {
    AxisMoves& m = Moves();
    const TParameters& params = m.Parameters();
    double targetsMm[kAxisCount] = {requestedMm[0], requestedMm[1], requestedMm[2], requestedMm[3]};
    const bool floored = SurfaceRunning && m.AxisPresent(kZ);
    double fromMm[kAxisCount] = {};
    for (int n = 0; n < kAxisCount; ++n) fromMm[n] = PresentMm(n);
    const bool metFloor = floored && EndOnTheFloor(targetsMm, fromMm, ZminLevel);
    int32_t steps[kAxisCount] = {};
    // Every target is worked out before any is written.
    for (int n = 0; n < kAxisCount; ++n) {
        steps[n] = m.Target(n);
        if (m.AxisPresent(n) && !std::isnan(targetsMm[n]))
            steps[n] = StepsAt(targetsMm[n], params.Axis[n].N_Pulses_unit);
    }
    // A floor between two steps: the step above it.
    if (floored && !std::isnan(targetsMm[kZ]))
        steps[kZ] = std::max(steps[kZ], StepsAtOrAbove(ZminLevel, params.Axis[kZ].N_Pulses_unit));
    moveMetFloor_ = metFloor;
    AxisValues present;
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n)) present[n] = steps[n];
    }
    m.SetTargets(present);
    m.SetEndTargets(present);
}

bool TVDigitize::ProbingMove(const double targetsMm[kAxisCount], double feed) {
    if (Stopped()) return false;
    SetTargets(targetsMm);
    VRunMDI->FeedRate = feed;
    VRunMDI->SetFeedMove();
    const MoveWaitEnd end = Waits().WaitForProbeTouch();
    // What the wait saw as it ended, not the "Sensor" box, which follows the
    // probe only on keyboard ticks; or the floor, which the move ended on.
    return !Stopped() && (end == MoveWaitEnd::Touched || moveMetFloor_);
}

// Stands where it is, as at a touch: targets and end targets where the axes
// stand, and the move no longer waited for.
void TVDigitize::HoldWhereTheAxesStand() {
    AxisMoves& m = Moves();
    AxisValues standing;
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n)) standing[n] = m.Position(n);
    }
    m.SetTargets(standing);
    m.SetEndTargets(standing);
    m.MarkConsoleMove(ConsoleMove::Positioning, false);
}

void TVDigitize::PositioningMove(const double targetsMm[kAxisCount], bool stopAtTouch) {
    if (Stopped()) return;
    AxisMoves& m = Moves();
    SetTargets(targetsMm);
    VRunMDI->FeedRate = ProbingFeed(1);
    VRunMDI->SetRapidMove();
    m.MarkConsoleMove(ConsoleMove::Positioning, true);
    Waits().EnableUpdateTimer(false);
    int32_t before[kAxisCount] = {};
    for (int n = 0; n < kAxisCount; ++n) before[n] = m.Position(n);
    int standingAtTouch = 0;
    MoveWait wait;
    wait.since = SequenceStart{resetCountAtStart_, holdCountAtStart_};
    // The progress hook clears the mark at the move's end, a Reset too.
    wait.ended = [&m] { return !m.ConsoleMoveMarked(ConsoleMove::Positioning); };
    // Ran into the part (the side step), or held up by it where it touches:
    // held where it stands, as at a touch, instead of pushing on for ever.
    wait.touched = [&] {
        bool standing = true;
        for (int n = 0; n < kAxisCount; ++n) {
            standing &= m.Position(n) == before[n];
            before[n] = m.Position(n);
        }
        standingAtTouch = ProbeInputOn() && standing ? standingAtTouch + 1 : 0;
        if (!(stopAtTouch && ProbeInputOn()) && standingAtTouch < kCyclesBlockedAtTouch) return false;
        HoldWhereTheAxesStand();
        return true;
    };
    wait.abandoned = [this] { return partLost_; };
    wait.hold = HoldEnds::WhenHeld;
    wait.closedPort = ClosedPort::WaitsOnEvents;
    Waits().AwaitMoveEnd(wait);
    Waits().EnableUpdateTimer(true);
}

bool TVDigitize::ProbeInPlane(int a, int b, double distanceMm, double angle, double feed) {
    const PlanePoint to = PointAlong({PresentMm(a), PresentMm(b)}, distanceMm, angle);
    double targets[kAxisCount] = {kUnchanged, kUnchanged, kUnchanged, kUnchanged};
    targets[a] = to.a;
    targets[b] = to.b;
    return ProbingMove(targets, feed);
}

void TVDigitize::PositionInPlane(int a, int b, double distanceMm, double angle, bool stopAtTouch) {
    PositionInPlaneTo(a, b, PointAlong({PresentMm(a), PresentMm(b)}, distanceMm, angle), stopAtTouch);
}

void TVDigitize::PositionInPlaneTo(int a, int b, const PlanePoint& point, bool stopAtTouch) {
    double targets[kAxisCount] = {kUnchanged, kUnchanged, kUnchanged, kUnchanged};
    targets[a] = point.a;
    targets[b] = point.b;
    PositioningMove(targets, stopAtTouch);
}

void TVDigitize::MoveZTo(double mm) {
    double targets[kAxisCount] = {kUnchanged, kUnchanged, kUnchanged, kUnchanged};
    targets[kZ] = mm;
    PositioningMove(targets);
}
