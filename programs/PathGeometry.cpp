/*
 * Measures straight paths: PathLength gives the four-axis distance, the corner functions turn
 * lengths into unit points around a corner, and PointAngle folds a direction into 0 to 2 pi.
 */
#include "PathGeometry.h"

#include <cmath>

#include "CheckedMath.h"

double PathLength(const double a[kAxisCount], const double b[kAxisCount]) {
    long double sum = 0;
    for (int n = 0; n < kAxisCount; ++n) {
        const long double d = static_cast<long double>(b[n]) - a[n];
        sum += d * d;
    }
    return static_cast<double>(CheckedSqrt(CheckedResult(sum)));
}

namespace {

double CornerMeasureOfLengths(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount],
                              double d1, double d2) {
    if (d1 > 0 && d2 > 0) {
        double u[kAxisCount], v[kAxisCount];
        for (int n = 0; n < kAxisCount; ++n) {
            // u and v lie one unit from p1 toward p0 and toward p2: for p0 = (0,0), p1 = (1,0), p2
            // = (1,1) they are (0,0) and (1,1), 1.4142 apart; going straight on to (2,0) they are
            // 2 apart.
            u[n] = static_cast<double>(p1[n] + (static_cast<long double>(p0[n]) - p1[n]) / d1);
            v[n] = static_cast<double>(p1[n] + (static_cast<long double>(p2[n]) - p1[n]) / d2);
        }
        return PathLength(u, v);
    }
    // A length comes from a square root and is never negative, so here both are zero and below
    // exactly one is.
    if (d1 == 0 && d2 == 0) return 0.000000001;
    return 1.0;
}

// Just below the square root of 2, so an exact right angle, measuring about 1.41421, does not turn
// back.
constexpr double kRightAngle = 1.4142;

}  // namespace

double CornerMeasure(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]) {
    return CornerMeasureOfLengths(p0, p1, p2, PathLength(p0, p1), PathLength(p1, p2));
}

bool PathTurnsBack(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]) {
    return PathLength(p0, p1) > 0 && PathLength(p1, p2) > 0 && CornerMeasure(p0, p1, p2) < kRightAngle;
}

PathCorner MeasurePathCorner(const double p0[kAxisCount], const double p1[kAxisCount], const double p2[kAxisCount]) {
    PathCorner corner;
    corner.lengthIn = PathLength(p0, p1);
    corner.lengthOut = PathLength(p1, p2);
    corner.measure = CornerMeasureOfLengths(p0, p1, p2, corner.lengthIn, corner.lengthOut);
    corner.turnsBack = corner.lengthIn > 0 && corner.lengthOut > 0 && corner.measure < kRightAngle;
    return corner;
}

double PointAngle(double x1, double x2, double y1, double y2) {
    constexpr double kHalfPi = 1.5707963267948966;
    constexpr double kTwoPi = 6.283185307179586;
    double a = 0;  // a null vector points nowhere: 0
    if (x1 != x2) a = std::atan2(y2 - y1, x2 - x1);
    else if (y2 > y1) a = kHalfPi;
    else if (y2 < y1) a = -kHalfPi;
    // atan2 gives -pi to pi, so a negative angle gains a turn: (0,0) to (0,-1) gives 3 pi / 2.
    if (a < 0) a += kTwoPi;
    if (a > kTwoPi) a -= kTwoPi;
    return a;
}
