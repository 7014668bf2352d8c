#pragma once
// What the tool-path views draw with: pen moves and lines in program
// coordinates, mapped into the three plane views and, while it is shown,
// the isometric view. Every point widens the borders before anything is
// drawn. Plain C++ on image controls: tested on their pixels.
#include <functional>

#include "Canvas.h"
#include "PlotFrame.h"

// The isometric view: pen moves and lines on its image in the plot's frame.
class IsometricDrawing {
public:
    IsometricDrawing(TImage& iso, const PlotFrame& frame) : iso_(iso), frame_(frame) {}

    void IsoMoveTo(double x, double y, double z);
    void IsoLineTo(double x, double y, double z);

private:
    TPoint Pixel(double x, double y, double z) const;

    TImage& iso_;
    const PlotFrame& frame_;
};

class PlotDrawing {
public:
    PlotDrawing(TImage& xy, TImage& xz, TImage& yz) : xy_(xy), xz_(xz), yz_(yz) {}

    PlotBorders Borders;
    PlotFrame Frame;
    // The current point: the last point the trace moved or drew to, and the
    // end point of the preview's current line.
    double PenX = 0, PenY = 0, PenZ = 0;

    // The isometric view receives every pen move and line while `showing`
    // says so; nothing is kept for it meanwhile.
    void FeedIsometric(IsometricDrawing* iso, std::function<bool()> showing);

    void DrawMoveTo(double x, double y, double z);
    // Black lines from each view's pen position to the point.
    void DrawLineTo(double x, double y, double z);

    // "XY Plane", "XZ Plane" and "YZ Plane" at pixel (1, 1) of their views.
    void WriteCaptions();
    // The three views visible, their pens black.
    void ShowViewsWithBlackPens();
    // Each view filled white.
    void EraseViews();

private:
    bool IsometricShowing() const { return iso_ && isoShowing_ && isoShowing_(); }

    TImage& xy_;
    TImage& xz_;
    TImage& yz_;
    IsometricDrawing* iso_ = nullptr;
    std::function<bool()> isoShowing_;
};
