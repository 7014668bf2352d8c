/*
 * Pure plane arithmetic for the walk with no machine state: each function takes points and angles
 * and returns a point, an angle or a flag.
 */
#include "ContourWalkGeometry.h"

#include <cmath>
#include <numbers>

#include "PathGeometry.h"

PlanePoint PointAlong(const PlanePoint& from, double distanceMm, double angle) {
    const long double t = angle;
    return {static_cast<double>(from.a + distanceMm * std::cos(t)),
            static_cast<double>(from.b + distanceMm * std::sin(t))};
}

double NextProbeAngle(double probeAngle, const PlanePoint& previous, const PlanePoint& latest, int q) {
    if (previous.a == latest.a && previous.b == latest.b) return probeAngle;
    return PointAngle(previous.a, latest.a, previous.b, latest.b) - q * std::numbers::pi / 2;
}

bool WalkHasClosed(int pointsWritten, const PlanePoint& first, const PlanePoint& latest, double pointDistMm) {
    // Example: first (0,0), latest (1,0.5), pointDistMm 2: 1 + 0.5 = 1.5 < 2, so the walk counts
    // as closed once six points are written.
    return pointsWritten > 5 && std::fabs(first.a - latest.a) + std::fabs(first.b - latest.b) < pointDistMm;
}
