#pragma once
// The frame of the tool-path views: the drawn extents (borders), the centre
// and scale, and the mappings from program coordinates to the pixels of the
// three plane views and the isometric view. Coordinates are program units;
// pixels grow to the right and downwards, the drawn axes upwards.
#include <cstdint>

#include "Canvas.h"

// The drawn extents on X, Y and Z.
struct PlotBorders {
    double MaxX = 0, MinX = 0, MaxY = 0, MinY = 0, MaxZ = 0, MinZ = 0;
    // Some point (or borders typed by the operator) set them since the last
    // reset; false at creation.
    bool HoldAPoint = false;

    // A value beyond an axis's extent becomes its max or min.
    void Widen(double x, double y, double z);
    // Max -999999 and min +999999, so that the next point sets all six.
    void Reset();
};

// The program coordinates shown at the middle of the views, and the pixels
// per program unit (0 until a centre and scale were set: every point lands
// on the middle pixel).
struct PlotFrame {
    double CentreX = 0, CentreY = 0, CentreZ = 0;
    double PlotScale = 0;
};

enum class ViewPlane { XY, XZ, YZ };

// The pixel of (x, y, z) in a plane view of width w and height h:
// w div 2 + round(s*u - s*cu), h div 2 - round(s*v - s*cv), (u, v) the
// view's two axes.
TPoint PlanePixel(ViewPlane plane, int w, int h, const PlotFrame& frame, double x, double y, double z);

// The pixel of (x, y, z) in the isometric view: X to the lower right, Y to
// the upper right, Z straight up, with the factors 0.707 and 0.5.
TPoint IsometricPixel(int w, int h, const PlotFrame& frame, double x, double y, double z);

// The scale that fits the X range into 300 pixels and the Y and Z ranges
// into 200: the smallest candidate, taken X, then Y, then Z (a negative one
// wins); an empty range gives no candidate (0), and 0 becomes 1.
double ScaleForBorders(const PlotBorders& borders);

// Centres rounded to whole numbers (halves to even) and the scale.
PlotFrame FrameFromBorders(const PlotBorders& borders);
// Centres in the middle of the borders, not rounded, and the scale.
PlotFrame AutoScaleFrame(const PlotBorders& borders);
