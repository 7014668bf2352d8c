/*
 * Checks how lines are plotted into the three plane views and the isometric view. It covers which
 * pixels each view lights for a known path, border widening, pen colour, frame changes and
 * erasing. The fixture sizes the images as the plot window does. The isometric view is drawn only
 * while the isShowing flag says so.
 */
#include <gtest/gtest.h>

#include "PaintedPixels.h"
#include "PlotDrawing.h"

namespace {

// The plot window's images at their design sizes, and the isometric one.
class PlotDrawingTest : public testing::Test {
protected:
    PlotDrawingTest() {
        xy.SetSize(365, 238);
        xz.SetSize(365, 245);
        yz.SetSize(360, 245);
        iso.SetSize(700, 500);
        // The lambda is asked when drawing happens, so changing isShowing partway through takes
        // effect from the next move or line.
        drawing.FeedIsometric(&isometric, [this] { return isoShowing; });
        // At scale 2 about the origin each unit is two pixels, counted from the middle pixel (182,
        // 119) in the 365 by 238 XY view.
        drawing.Frame = {0, 0, 0, 2};
    }

    // (0, 0, 0) -> (10, 5, -3) -> (10, 5, 4) at scale 2 about the origin.
    void DrawKnownPath() {
        drawing.DrawMoveTo(0, 0, 0);
        drawing.DrawLineTo(10, 5, -3);
        drawing.DrawLineTo(10, 5, 4);
    }

    TImage xy, xz, yz, iso;
    PlotDrawing drawing{xy, xz, yz};
    IsometricDrawing isometric{iso, drawing.Frame};
    bool isoShowing = true;
};

TEST_F(PlotDrawingTest, EachViewLightsThePixelsOfItsMappingButNotTheEndPoints) {
    DrawKnownPath();
    // XY: (182, 119) to (202, 109); the rise in Z is a line of no length there.
    PixelSet pixels = PaintedPixels(xy);
    // The end pixel (202, 109) is left unlit, so the box stops at column 201 and the line from
    // column 182 holds 20 pixels.
    EXPECT_EQ(BoundingBox(pixels), (Box{182, 109, 201, 119}));
    EXPECT_EQ(pixels.size(), 20u);
    EXPECT_FALSE(Painted(xy, 202, 109));
    // XZ: (182, 122) to (202, 128), then up to (202, 114).
    pixels = PaintedPixels(xz);
    EXPECT_EQ(BoundingBox(pixels), (Box{182, 115, 202, 128}));
    // The rise from Z -3 to Z 4 starts on the first line's unlit end (202, 128) and lights rows
    // 128 to 115, which is 14 pixels. That gives 20 plus 14.
    EXPECT_EQ(pixels.size(), 20u + 14u);
    EXPECT_TRUE(Painted(xz, 202, 128));
    EXPECT_TRUE(Painted(xz, 202, 115));
    EXPECT_FALSE(Painted(xz, 202, 114));
    // YZ: (180, 122) to (190, 128), then up to (190, 114).
    pixels = PaintedPixels(yz);
    EXPECT_EQ(BoundingBox(pixels), (Box{180, 115, 190, 128}));
    EXPECT_TRUE(Painted(yz, 180, 122));
    // Isometric: (350, 250) to (371, 259), then up to (371, 249).
    pixels = PaintedPixels(iso);
    EXPECT_EQ(BoundingBox(pixels), (Box{350, 250, 371, 259}));
    EXPECT_TRUE(Painted(iso, 350, 250));
    EXPECT_FALSE(Painted(iso, 371, 249));
}

TEST_F(PlotDrawingTest, EveryPointWidensTheBordersMovesIncluded) {
    drawing.Borders.Reset();
    drawing.DrawMoveTo(-7, 2, 1);
    drawing.DrawLineTo(3, -4, 8);
    EXPECT_EQ(drawing.Borders.MinX, -7);
    EXPECT_EQ(drawing.Borders.MaxX, 3);
    EXPECT_EQ(drawing.Borders.MinY, -4);
    EXPECT_EQ(drawing.Borders.MaxY, 2);
    EXPECT_EQ(drawing.Borders.MinZ, 1);
    EXPECT_EQ(drawing.Borders.MaxZ, 8);
}

TEST_F(PlotDrawingTest, LinesAreBlackWhateverPenTheViewsHad) {
    xy.Canvas().SetPenColor(clRed);
    DrawKnownPath();
    EXPECT_EQ(xy.Canvas().Pixel(190, 115), clBlack);
}

TEST_F(PlotDrawingTest, AHiddenIsometricViewGetsNothingAndKeepsNothingForLater) {
    isoShowing = false;
    drawing.DrawMoveTo(0, 0, 0);
    drawing.DrawLineTo(10, 5, -3);
    // Nothing is queued while the view is hidden, so showing it later does not replay this line.
    EXPECT_TRUE(PaintedPixels(iso).empty());
    isoShowing = true;
    drawing.DrawMoveTo(0, 0, 0);
    drawing.DrawLineTo(0, 0, 10);  // (350, 250) up to (350, 236)
    EXPECT_EQ(BoundingBox(PaintedPixels(iso)), (Box{350, 237, 350, 250}));
}

TEST_F(PlotDrawingTest, ANewFrameAppliesToWhatIsDrawnFromThenOn) {
    drawing.Frame = {0, 0, 0, 0};
    DrawKnownPath();  // scale 0: everything on the middle pixel, no line has a length
    EXPECT_TRUE(PaintedPixels(xy).empty());
    drawing.Frame = {10, 0, 0, 2};
    drawing.DrawMoveTo(12, 3, 0);
    drawing.DrawLineTo(13, 3, 0);
    // With centre X 10 at scale 2, X 12 is four pixels right of 182 and Y 3 is six pixels above
    // 119; the end (188, 113) stays unlit.
    EXPECT_EQ(PaintedPixels(xy), (PixelSet{{186, 113}, {187, 113}}));
}

TEST_F(PlotDrawingTest, EraseWhitensTheThreeViewsAndTheirCaptionsButNotTheIsometricView) {
    drawing.WriteCaptions();
    ASSERT_EQ(xz.Canvas().Texts().size(), 1u);
    EXPECT_EQ(xz.Canvas().Texts()[0].text, "XZ Plane");
    EXPECT_EQ(xz.Canvas().Texts()[0].origin, (TPoint{1, 1}));
    DrawKnownPath();
    drawing.EraseViews();
    for (const TImage* view : {&xy, &xz, &yz}) {
        EXPECT_TRUE(PaintedPixels(*view).empty());
        EXPECT_TRUE(view->Canvas().Texts().empty());
    }
    // Erasing leaves the isometric view as drawn, because it has its own erase.
    EXPECT_FALSE(PaintedPixels(iso).empty());
}

}  // namespace
