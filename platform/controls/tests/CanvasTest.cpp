#include <gtest/gtest.h>

#include "Canvas.h"

namespace {

using Kind = DrawCommand::Kind;

TEST(Canvas, LinesRunFromThePenPositionWithThePenOfTheirTime) {
    TImage image;
    image.SetSize(365, 238);
    TCanvas& canvas = image.Canvas();
    canvas.MoveTo(182, 119);
    canvas.SetPenColor(clBlack);
    canvas.LineTo(186, 113);
    canvas.SetPenColor(clRed);
    canvas.SetPenWidth(2);
    canvas.LineTo(190, 100);
    canvas.TextOut(1, 1, "XY Plane");

    const auto& drawn = canvas.Commands();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, Kind::Line);
    EXPECT_EQ(drawn[0].from, (TPoint{182, 119}));
    EXPECT_EQ(drawn[0].to, (TPoint{186, 113}));
    EXPECT_EQ(drawn[0].penColor, clBlack);
    EXPECT_EQ(drawn[1].from, (TPoint{186, 113}));
    EXPECT_EQ(drawn[1].penColor, clRed);
    EXPECT_EQ(drawn[1].penWidth, 2);
    EXPECT_EQ(drawn[2].text, "XY Plane");
    EXPECT_EQ(canvas.PenPos(), (TPoint{190, 100}));
}

TEST(Canvas, ErasingTheWholeImageDropsWhatItCovers) {
    TImage image;
    image.SetSize(360, 245);
    TCanvas& canvas = image.Canvas();
    for (int i = 0; i < 1000; ++i) canvas.LineTo(i % 360, i % 245);
    const unsigned generation = canvas.Generation();

    canvas.FillRect(10, 10, 20, 20);  // a part: everything stays
    EXPECT_EQ(canvas.Commands().size(), 1001u);
    EXPECT_EQ(canvas.Generation(), generation);

    canvas.SetBrushColor(clWhite);
    canvas.FillRect(0, 0, 360, 245);
    ASSERT_EQ(canvas.Commands().size(), 1u);
    EXPECT_EQ(canvas.Commands()[0].kind, Kind::FillRect);
    EXPECT_EQ(canvas.Commands()[0].brushColor, clWhite);
    EXPECT_GT(canvas.Generation(), generation);
}

TEST(Canvas, EveryDrawingNotifiesTheView) {
    TImage image;
    int notified = 0;
    image.SetViewObserver([&] { ++notified; });
    image.Canvas().MoveTo(1, 1);  // moving the pen draws nothing
    image.Canvas().LineTo(5, 5);
    image.Canvas().Rectangle(0, 0, 3, 3);
    image.SetSize(200, 100);
    EXPECT_EQ(notified, 3);
}

}  // namespace
