// The contour-following walk in one plane: probe toward the part, back off,
// step sideways along the outline, turn where it turns, and record every
// touch, until the walk is back at its first point or, in the surface
// pattern, past the far edge. A Reset or a HOLD ends it at once: the step
// under way starts no further move and writes no point.
#include <numbers>

#include "ControlUnit.h"
#include "EventLoop.h"
#include "VDigitize.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void TVDigitize::FollowContour(int a, int b) {
    if (Stopped()) return;
    TControl_Unit& c = *Control_Unit;
    c.PauseService();
    const int q = CW.Checked() ? 1 : -1;
    ProbeInPlane(a, b, 2 * Settings.AproachDist, ProbeAngle, ProbingFeed(1));
    if (Stopped()) return;
    for (int n = 0; n < 4; ++n) SegmentStart[n] = c.TouchPoint[n];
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

void TVDigitize::WalkStep(int a, int b, int q) {
    if (WalkHasClosed(pointsWritten_, firstPoint_, previousPoint_, Settings.PointDist)) ContourRunning = false;
    PositionInPlane(a, b, Settings.AproachDist, ProbeAngle + kPi);
    const PlanePoint sideStepStart{PresentMm(a), PresentMm(b)};
    PositionInPlane(a, b, Settings.PointDist, ProbeAngle + q * kPi / 2, true);
    // An inside corner: the side step met the part. Back to where it began,
    // and probe a quarter turn further round. The probe as the controller's
    // last answer gave it, not the "Sensor" box, which lags a keyboard tick.
    if (!Stopped() && ProbeInputOn()) {
        PositionInPlaneTo(a, b, sideStepStart);
        ProbeAngle += q * kPi / 2;
    }
    ProbeInPlane(a, b, 2 * Settings.AproachDist, ProbeAngle, ProbingFeed(1));
    if (Stopped()) return;
    const TControl_Unit& c = *Control_Unit;
    for (int n = 0; n < 4; ++n) SegmentEnd[n] = c.TouchPoint[n];
    const PlanePoint current{PresentMm(a), PresentMm(b)};
    ProbeAngle = NextProbeAngle(ProbeAngle, previousPoint_, current, q);
    previousPoint_ = current;
    WriteSegment();
    if (SurfaceRunning) {
        if ((Xdir.Checked() && current.a > EndX) || (Ydir.Checked() && current.a > EndY)) ContourRunning = false;
    }
}

void TVDigitize::WriteSegment() {
    const digitized_files::Point from{SegmentStart[0], SegmentStart[1], SegmentStart[2]};
    const digitized_files::Point to{SegmentEnd[0], SegmentEnd[1], SegmentEnd[2]};
    Files().WritePoint(from, to);
    for (int n = 0; n < 4; ++n) SegmentStart[n] = SegmentEnd[n];
    ++pointsWritten_;
}
