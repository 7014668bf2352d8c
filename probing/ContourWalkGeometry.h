#pragma once
// The arithmetic of the contour-following walk, apart from the machine: where
// a move along a direction ends, how the probing direction turns after each
// touch, and when the walk has come back to its start. Coordinates are the
// two axes of the walk's plane in millimetres; angles are radians, 0 along
// the first axis and pi/2 along the second.

struct PlanePoint {
    double a = 0, b = 0;
};

// Where a move of `distanceMm` along `angle` from `from` ends.
PlanePoint PointAlong(const PlanePoint& from, double distanceMm, double angle);

// The probing direction after a touch: the direction of travel from the
// previous touch to the latest, turned a quarter turn back toward the part
// (q = +1 walks clockwise, -1 counter-clockwise). Two touches at the same
// place show no direction of travel: the direction stays `probeAngle`.
double NextProbeAngle(double probeAngle, const PlanePoint& previous, const PlanePoint& latest, int q);

// The walk has closed: more than 5 points written and the latest touch
// closer than `pointDistMm` to the first, measured along the axes (the sum
// of both differences).
bool WalkHasClosed(int pointsWritten, const PlanePoint& first, const PlanePoint& latest, double pointDistMm);
