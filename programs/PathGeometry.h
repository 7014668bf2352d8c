#pragma once
// Straight-path geometry of the interpreter: the four-axis distance of two
// points, how sharply a path turns at a block's end, and the direction angle
// of a vector. Points are X, Y, Z, A in millimetres; A counts like a length.
#include "ParameterModel.h"

// The distance between two points over X, Y, Z and A.
double PathLength(const double a[kAxisCount], const double b[kAxisCount]);

// The turn of the path p0 -> p1 -> p2 at p1: the distance of the two points
// one unit from p1 toward p0 and toward p2 (2 straight on, 1.4142 at a right
// angle, 0 turning back). 1.0 when one segment has no length, 0.000000001
// when both have none.
double CornerMeasure(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]);

// The path p0 -> p1 -> p2 turns back at p1: both segments have a length and
// the turn is sharper than a right angle (CornerMeasure below 1.4142), so the
// motion along the first segment has to be undone in part.
bool PathTurnsBack(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]);

// The three at once, each computed once: the lengths of p0 -> p1 and
// p1 -> p2, CornerMeasure and PathTurnsBack, with the same values.
struct PathCorner {
    double lengthIn = 0;
    double lengthOut = 0;
    double measure = 0;
    bool turnsBack = false;
};
PathCorner MeasurePathCorner(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]);

// The direction of the vector from (x1, y1) to (x2, y2), 0 <= a < 2 pi.
double PointAngle(double x1, double x2, double y1, double y2);
