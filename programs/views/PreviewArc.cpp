/*
 * Plans the polyline preview of a circular arc in a plane (u, v). The centre is the start plus
 * (du, dv), or, with a radius, a point on the chord's bisector. The plan holds the radius, start
 * and end angle, sweep, angular step and chord count. PreviewArcPoint then maps any angle on the
 * plan to a point on the circle. A positive direction keeps the start angle at or below the end
 * angle, a negative one at or above it.
 */
#include "PreviewArc.h"

#include <cmath>

#include "CheckedMath.h"
#include "PathGeometry.h"
#include "Rounding.h"

namespace {

// The centre on the chord's perpendicular bisector, on the side to which
// the arc turns, so the arc is never longer than half a circle; the sign of
// the radius is not used.
void CentreFromRadius(int direction, double su, double sv, double eu, double ev, double radius, double& cu,
                      double& cv) {
    const long double chordSquared = (static_cast<long double>(eu) - su) * (eu - su) + (static_cast<long double>(ev) - sv) * (ev - sv);
    const long double hSquared = static_cast<long double>(radius) * radius - chordSquared / 4;
    // When the radius is no more than half the chord, h is 0 and the centre is the chord's
    // midpoint.
    const long double h = hSquared > 0 ? CheckedSqrt(hSquared) : 0;  // too short: the smallest circle
    const double a = PointAngle(su, eu, sv, ev) + direction * PreviewPi / 2;
    cu = static_cast<double>((static_cast<long double>(su) + eu) / 2 + h * std::cos(a));
    cv = static_cast<double>((static_cast<long double>(sv) + ev) / 2 + h * std::sin(a));
}

}  // namespace

PreviewArcPlan PlanPreviewArc(int direction, double su, double sv, double eu, double ev, double du, double dv,
                              bool radiusGiven, double radius) {
    PreviewArcPlan plan;
    plan.CentreU = su + du;
    plan.CentreV = sv + dv;
    if (radiusGiven) CentreFromRadius(direction, su, sv, eu, ev, radius, plan.CentreU, plan.CentreV);
    const long double ru = static_cast<long double>(plan.CentreU) - su, rv = static_cast<long double>(plan.CentreV) - sv;
    plan.Radius = static_cast<double>(std::sqrt(ru * ru + rv * rv));
    // A zero radius would make the step below divide by zero.
    if (plan.Radius == 0) plan.Radius = 1e-7;
    plan.EndAngle = PointAngle(plan.CentreU, eu, plan.CentreV, ev);
    plan.Angle = PointAngle(plan.CentreU, su, plan.CentreV, sv);
    // Example: direction +1, start angle 3, end angle 1: the start becomes 3 - 2π, about -3.28, so
    // the sweep is about 4.28.
    if (direction > 0 && plan.Angle > plan.EndAngle) plan.Angle -= 2 * PreviewPi;
    if (direction < 0 && plan.Angle < plan.EndAngle) plan.Angle += 2 * PreviewPi;
    plan.Sweep = std::fabs(plan.EndAngle - plan.Angle);
    // Equal start and end give equal angles and a sweep of 0; the full turn replaces that.
    if (su == eu && sv == ev) plan.Sweep = 2 * PreviewPi;  // a full circle
    // Radius 100: 10/100 is 0.1, the cap 0.2·√0.01 is 0.02, so the step is 0.02 and a quarter
    // circle (1.5708) gets 79 chords. Radius 10000: 0.001 stays under its cap of 0.002.
    plan.Step = 10 / plan.Radius;
    const double cap = 0.2 * std::sqrt(1 / plan.Radius);
    if (plan.Step > cap) plan.Step = cap;
    // A sweep under half a step rounds to 0 chords.
    plan.Chords = RoundHalfEven(static_cast<long double>(plan.Sweep) / plan.Step);
    return plan;
}

void PreviewArcPoint(const PreviewArcPlan& plan, double angle, double& u, double& v) {
    u = plan.CentreU + plan.Radius * std::cos(angle);
    v = plan.CentreV + plan.Radius * std::sin(angle);
}
