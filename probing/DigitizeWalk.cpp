// The contour-following walk in one plane: probe toward the part, back off,
// step sideways along the outline, turn where it turns, and record every
// touch, until the walk is back at its first point or, in the surface
// pattern, past the far edge. A Reset or a HOLD ends it at once: the step
// under way starts no further move and writes no point.
//
// Only touches are written. A probe that touches nothing has passed an
// outside corner: the walk probes back round the corner for the outline
// instead of recording a point in the air and turning toward it, which with
// a side step longer than the approach distance leads the walk off the part.
// Where even that touches nothing, the walk stops and holds with a message.
#include <numbers>

#include "AxisMoves.h"
#include "EventLoop.h"
#include "VDigitize.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void TVDigitize::FollowContour(int a, int b) {
    if (Stopped()) return;
    Services().PauseService();
    const int q = CW.Checked() ? 1 : -1;
    if (!ProbeInPlane(a, b, 2 * Settings.AproachDist, ProbeAngle, ProbingFeed(1)) && !Stopped())
        StopWalk("Digitizing stopped: no part within reach of the probe");
    if (Stopped()) return;
    for (int n = 0; n < kAxisCount; ++n) SegmentStart[n] = Moves().TouchPoint(n);
    firstPoint_ = previousPoint_ = {PresentMm(a), PresentMm(b)};
    ContourRunning = true;
    pointsWritten_ = 0;
    while (ContourRunning && !Stopped()) {
        WalkStep(a, b, q);
        ProcessMessages();
    }
    ContourRunning = false;
    PositionInPlane(a, b, Settings.AproachDist, ProbeAngle + kPi);
}

void TVDigitize::StopWalk(const char* why) {
    partLost_ = true;
    ContourRunning = false;
    Services().ShowStatus(why);
}

void TVDigitize::WalkStep(int a, int b, int q) {
    if (WalkHasClosed(pointsWritten_, firstPoint_, previousPoint_, Settings.PointDist)) ContourRunning = false;
    PositionInPlane(a, b, Settings.AproachDist, ProbeAngle + kPi);
    const PlanePoint sideStepStart{PresentMm(a), PresentMm(b)};
    PositionInPlane(a, b, Settings.PointDist, ProbeAngle + q * kPi / 2, true);
    // An inside corner: the side step met the part, or went down onto the
    // surface's floor. Back to where it began, and probe a quarter turn
    // further round. The probe as the controller's last answer gave it, not
    // the "Sensor" box, which lags a keyboard tick.
    if (!Stopped() && (ProbeInputOn() || MetTheFloor())) {
        PositionInPlaneTo(a, b, sideStepStart);
        ProbeAngle += q * kPi / 2;
    }
    if (!ProbeInPlane(a, b, 2 * Settings.AproachDist, ProbeAngle, ProbingFeed(1)) && !Stopped() &&
        !FindOutlineBehind(a, b, q) && !Stopped())
        StopWalk("Digitizing stopped: the probe lost the outline");
    if (Stopped()) return;
    for (int n = 0; n < kAxisCount; ++n) SegmentEnd[n] = Moves().TouchPoint(n);
    const PlanePoint current{PresentMm(a), PresentMm(b)};
    ProbeAngle = NextProbeAngle(ProbeAngle, previousPoint_, current, q);
    previousPoint_ = current;
    WriteSegment();
    if (SurfaceRunning) {
        if ((Xdir.Checked() && current.a > EndX) || (Ydir.Checked() && current.a > EndY)) ContourRunning = false;
    }
}

// The probe went past an outside corner: the outline turned away behind the
// side step. Probe back across the line the last touch was probed along; a
// part thinner than the probe's reach is met from its far side, probing back
// toward the last touch, which lies on the part.
bool TVDigitize::FindOutlineBehind(int a, int b, int q) {
    if (ProbeInPlane(a, b, Settings.PointDist, ProbeAngle - q * kPi / 2, ProbingFeed(1))) return true;
    return !Stopped() && ProbeInPlane(a, b, 2 * Settings.AproachDist, ProbeAngle + kPi, ProbingFeed(1));
}

void TVDigitize::WriteSegment() {
    const digitized_files::Point from{SegmentStart[0], SegmentStart[1], SegmentStart[2]};
    const digitized_files::Point to{SegmentEnd[0], SegmentEnd[1], SegmentEnd[2]};
    Files().WritePoint(from, to);
    for (int n = 0; n < kAxisCount; ++n) SegmentStart[n] = SegmentEnd[n];
    ++pointsWritten_;
}
