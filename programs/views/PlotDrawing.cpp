/*
 * Each point first widens Borders, then is mapped through Frame to a pixel in each of the three
 * plane images and drawn there as a pen move or a line. The isometric drawing gets the same call
 * only while the predicate given to FeedIsometric returns true. Frame is read on every call, so
 * changing it affects later points only; nothing here redraws pixels already drawn.
 */
#include "PlotDrawing.h"

namespace {

// Each plane view is mapped with its own image's width and height, so views of different sizes
// still centre on Frame.
TPoint Pixel(const TImage& image, ViewPlane plane, const PlotFrame& frame, double x, double y, double z) {
    return PlanePixel(plane, image.Width(), image.Height(), frame, x, y, z);
}

}  // namespace

// The frame is held by reference, so a new centre or scale on the plot applies from the next
// isometric point on.
TPoint IsometricDrawing::Pixel(double x, double y, double z) const {
    return IsometricPixel(iso_.Width(), iso_.Height(), frame_, x, y, z);
}

void IsometricDrawing::IsoMoveTo(double x, double y, double z) {
    const TPoint p = Pixel(x, y, z);
    iso_.Canvas().MoveTo(p.x, p.y);
}

void IsometricDrawing::IsoLineTo(double x, double y, double z) {
    const TPoint p = Pixel(x, y, z);
    iso_.Canvas().LineTo(p.x, p.y);
}

// The pointer is stored without ownership; a null pointer or an empty function keeps the isometric
// view silent.
void PlotDrawing::FeedIsometric(IsometricDrawing* iso, std::function<bool()> showing) {
    iso_ = iso;
    isoShowing_ = std::move(showing);
}

void PlotDrawing::DrawMoveTo(double x, double y, double z) {
    Borders.Widen(x, y, z);
    const TPoint a = Pixel(xy_, ViewPlane::XY, Frame, x, y, z);
    const TPoint b = Pixel(xz_, ViewPlane::XZ, Frame, x, y, z);
    const TPoint c = Pixel(yz_, ViewPlane::YZ, Frame, x, y, z);
    xy_.Canvas().MoveTo(a.x, a.y);
    xz_.Canvas().MoveTo(b.x, b.y);
    yz_.Canvas().MoveTo(c.x, c.y);
    // A point passed while the isometric view is hidden is not kept, so its pen stays where the
    // last shown call left it.
    if (IsometricShowing()) iso_->IsoMoveTo(x, y, z);
}

void PlotDrawing::DrawLineTo(double x, double y, double z) {
    // Only the plane views get a black pen here; DrawMoveTo sets no colour.
    for (TImage* view : {&xy_, &xz_, &yz_}) view->Canvas().SetPenColor(clBlack);
    Borders.Widen(x, y, z);
    const TPoint a = Pixel(xy_, ViewPlane::XY, Frame, x, y, z);
    const TPoint b = Pixel(xz_, ViewPlane::XZ, Frame, x, y, z);
    const TPoint c = Pixel(yz_, ViewPlane::YZ, Frame, x, y, z);
    xy_.Canvas().LineTo(a.x, a.y);
    xz_.Canvas().LineTo(b.x, b.y);
    yz_.Canvas().LineTo(c.x, c.y);
    if (IsometricShowing()) iso_->IsoLineTo(x, y, z);
}

void PlotDrawing::WriteCaptions() {
    xy_.Canvas().TextOut(1, 1, "XY Plane");
    xz_.Canvas().TextOut(1, 1, "XZ Plane");
    yz_.Canvas().TextOut(1, 1, "YZ Plane");
}

void PlotDrawing::ShowViewsWithBlackPens() {
    for (TImage* view : {&xy_, &xz_, &yz_}) {
        view->Show();
        view->Canvas().SetPenColor(clBlack);
    }
}

// Only the plane views are filled; the isometric image, Borders and Frame stay as they are.
void PlotDrawing::EraseViews() {
    for (TImage* view : {&xy_, &xz_, &yz_}) {
        view->Canvas().SetBrushColor(clWhite);
        view->Canvas().FillRect(0, 0, view->Width(), view->Height());
    }
}
