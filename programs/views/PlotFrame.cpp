/*
 * Keeps the drawn extents and turns them into a frame: Widen stretches the six borders, Reset
 * primes them, and ScaleForBorders, FrameFromBorders and AutoScaleFrame derive a centre and scale
 * from them. PlanePixel and IsometricPixel then map program coordinates to pixels in long double,
 * rounding halves to even.
 */
#include "PlotFrame.h"

#include "Rounding.h"

namespace {

// After Reset, a point with every coordinate strictly between these bounds sets both the max and
// the min of each axis.
constexpr double kResetMax = -999999;
constexpr double kResetMin = 999999;

// round(s*value - s*centre), computed in extended precision.
int64_t Offset(double scale, double value, double centre) {
    const long double s = scale;
    return RoundHalfEven(s * value - s * centre);
}

// A zero range gives 0; before any point after Reset the range is negative, giving a negative
// candidate.
double Candidate(double pixels, double max, double min) {
    const double range = max - min;
    return range != 0 ? pixels / range : 0;
}

}  // namespace

void PlotBorders::Widen(double x, double y, double z) {
    if (x > MaxX) MaxX = x;
    if (x < MinX) MinX = x;
    if (y > MaxY) MaxY = y;
    if (y < MinY) MinY = y;
    if (z > MaxZ) MaxZ = z;
    if (z < MinZ) MinZ = z;
    HoldAPoint = true;
}

void PlotBorders::Reset() {
    MaxX = MaxY = MaxZ = kResetMax;
    MinX = MinY = MinZ = kResetMin;
    HoldAPoint = false;
}

TPoint PlanePixel(ViewPlane plane, int w, int h, const PlotFrame& f, double x, double y, double z) {
    const double s = f.PlotScale;
    switch (plane) {
    case ViewPlane::XY:
        // Example: w 300, scale 2, x 5, centre 0: pixel x is 150 + 10 = 160; y is subtracted so it
        // grows upwards.
        return {w / 2 + Offset(s, x, f.CentreX), h / 2 - Offset(s, y, f.CentreY)};
    case ViewPlane::XZ:
        return {w / 2 + Offset(s, x, f.CentreX), h / 2 - Offset(s, z, f.CentreZ)};
    // YZ leaves the switch and uses the return below.
    case ViewPlane::YZ:
        break;
    }
    return {w / 2 + Offset(s, y, f.CentreY), h / 2 - Offset(s, z, f.CentreZ)};
}

TPoint IsometricPixel(int w, int h, const PlotFrame& f, double x, double y, double z) {
    const long double s = f.PlotScale;
    const long double across = 0.707L * s * ((static_cast<long double>(x) + y) - (static_cast<long double>(f.CentreX) + f.CentreY));
    const long double up = s * (0.5L * ((static_cast<long double>(y) - f.CentreY) - (static_cast<long double>(x) - f.CentreX)) +
                                0.707L * (static_cast<long double>(z) - f.CentreZ));
    return {w / 2 + RoundHalfEven(across), h / 2 - RoundHalfEven(up)};
}

double ScaleForBorders(const PlotBorders& b) {
    double scale = Candidate(300, b.MaxX, b.MinX);
    const double y = Candidate(200, b.MaxY, b.MinY);
    const double z = Candidate(200, b.MaxZ, b.MinZ);
    // X 0..150 gives 2, Y 0..100 gives 2, Z -10..10 gives 10: the scale is 2. Any flat axis gives
    // a 0 candidate, which wins and turns into 1.
    if (scale > y) scale = y;
    if (scale > z) scale = z;
    return scale == 0 ? 1.0 : scale;
}

PlotFrame FrameFromBorders(const PlotBorders& b) {
    auto middle = [](double max, double min) {
        // Max 3 and min 0 give 1.5, rounded to 2; max 5 and min 0 give 2.5, also 2.
        return static_cast<double>(RoundHalfEven((static_cast<long double>(max) + min) / 2));
    };
    return {middle(b.MaxX, b.MinX), middle(b.MaxY, b.MinY), middle(b.MaxZ, b.MinZ), ScaleForBorders(b)};
}

PlotFrame AutoScaleFrame(const PlotBorders& b) {
    // Plain double halves: max 3 and min 0 give 1.5 as it is.
    return {(b.MaxX + b.MinX) / 2, (b.MaxY + b.MinY) / 2, (b.MaxZ + b.MinZ) / 2, ScaleForBorders(b)};
}
