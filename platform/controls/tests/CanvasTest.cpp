#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "Canvas.h"

void PrintTo(const PixelArea& a, std::ostream* os) {
    *os << "(" << a.left << ", " << a.top << ") to (" << a.right << ", " << a.bottom << ")";
}

namespace {

using Pixels = std::set<std::pair<int64_t, int64_t>>;

Pixels Painted(const TCanvas& canvas, TColor color = clBlack) {
    Pixels painted;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) == color) painted.insert({x, y});
        }
    }
    return painted;
}

// A white image of the given size with a black pen.
struct Blank {
    explicit Blank(int width, int height) {
        image.SetSize(width, height);
        canvas().SetBrushColor(clWhite);
        canvas().FillRect(0, 0, width, height);
        canvas().SetPenColor(clBlack);
    }
    TCanvas& canvas() { return image.Canvas(); }
    TImage image;
};

struct LineCase {
    const char* name;
    TPoint from, to;
    Pixels expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CanvasLine : public testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, PaintsItsWayButNotItsEndPoint) {
    const LineCase& c = GetParam();
    Blank blank(20, 12);
    blank.canvas().MoveTo(c.from.x, c.from.y);
    blank.canvas().LineTo(c.to.x, c.to.y);
    EXPECT_EQ(Painted(blank.canvas()), c.expected);
    EXPECT_EQ(blank.canvas().PenPos(), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasLine,
    testing::Values(
        LineCase{"Horizontal", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{"HorizontalLeftward", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        LineCase{"Vertical", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"ShallowUpward", {0, 4}, {4, 2}, {{0, 4}, {1, 3}, {2, 3}, {3, 2}}},
        LineCase{"SteepLeftward", {5, 0}, {3, 4}, {{5, 0}, {4, 1}, {4, 2}, {3, 3}}},
        LineCase{"OnePixelLong", {7, 7}, {8, 7}, {{7, 7}}},
        LineCase{"NoLength", {7, 7}, {7, 7}, {}},
        LineCase{"EnteringFromFarLeft", {-1000000000000, 5}, {3, 5}, {{0, 5}, {1, 5}, {2, 5}}},
        LineCase{"LeavingFarDown", {1, 10}, {1, 4000000000000000000}, {{1, 10}, {1, 11}}},
        LineCase{"PassingOutside", {-50, -50}, {50, -40}, {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Canvas, LinesFollowOneAnotherFromThePenAndTakeThePenColourOfTheirTime) {
    Blank blank(10, 10);
    TCanvas& canvas = blank.canvas();
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    canvas.SetPenColor(clRed);
    canvas.LineTo(4, 4);
    EXPECT_EQ(Painted(canvas, clBlack), (Pixels{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Painted(canvas, clRed), (Pixels{{4, 1}, {4, 2}, {4, 3}}));
    canvas.MoveTo(0, 8);  // moving paints nothing
    EXPECT_EQ(canvas.Pixel(0, 8), clWhite);
    EXPECT_EQ(canvas.Pixel(-1, 0), clWhite);
}

TEST(Canvas, AFarLineCostsOnlyThePixelsItCrosses) {
    // A line two billion pixels long through a small image: drawn at once.
    Blank blank(100, 50);
    blank.canvas().MoveTo(-1000000000, 25);
    blank.canvas().LineTo(1000000000, 25);
    EXPECT_EQ(Painted(blank.canvas()).size(), 100u);
}

TEST(Canvas, FillingTakesAwayTheTextsItCoversAndKeepsTheOthers) {
    Blank blank(50, 40);
    TCanvas& canvas = blank.canvas();
    canvas.TextOut(1, 1, "XY Plane");
    canvas.TextOut(30, 30, "kept");
    canvas.MoveTo(0, 0);
    canvas.LineTo(49, 0);
    canvas.SetBrushColor(clWhite);
    canvas.FillRect(0, 0, 20, 20);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].text, "kept");
    EXPECT_EQ(canvas.Pixel(10, 0), clWhite);
    EXPECT_EQ(canvas.Pixel(30, 0), clBlack);
    canvas.FillRect(60, 60, 10, 10);  // empty: nothing happens
    EXPECT_EQ(canvas.Pixel(30, 0), clBlack);
}

TEST(Canvas, ANewSizeKeepsTheDrawingAndWhitensTheNewRoom) {
    Blank blank(10, 10);
    blank.canvas().MoveTo(0, 5);
    blank.canvas().LineTo(10, 5);
    blank.image.SetSize(6, 20);
    EXPECT_EQ(Painted(blank.canvas()), (Pixels{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(blank.canvas().Pixel(5, 15), clWhite);
    blank.image.SetSize(12, 20);
    EXPECT_EQ(blank.canvas().Pixel(8, 5), clWhite);
}

// The view repaints only what changed: it hears of the area drawn since it
// last showed the picture, once more whenever a drawing reaches outside what
// it was told, and nothing for drawing outside the surface.
TEST(Canvas, TheViewHearsOfTheAreaChangedSinceItShowedThePicture) {
    TImage image;
    image.SetSize(100, 100);
    std::vector<PixelArea> heard;
    image.SetPixelsObserver([&](const PixelArea& area) { heard.push_back(area); });
    TCanvas& canvas = image.Canvas();
    canvas.MoveTo(1, 1);  // moving the pen draws nothing
    canvas.LineTo(5, 5);  // pixels (1, 1) to (4, 4): the end point is not painted
    EXPECT_EQ(heard, (std::vector<PixelArea>{{1, 1, 5, 5}}));
    canvas.MoveTo(1, 4);
    canvas.LineTo(4, 4);  // inside what the view was told of
    EXPECT_EQ(heard.size(), 1u);
    canvas.LineTo(9, 1);  // reaches outside: the whole area so far
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], (PixelArea{1, 1, 9, 5}));
    canvas.MoveTo(-50, -50);
    canvas.LineTo(-10, -60);  // outside the surface
    EXPECT_EQ(heard.size(), 2u);

    canvas.MarkShown();
    canvas.MoveTo(20, 30);
    canvas.LineTo(20, 40);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2], (PixelArea{20, 30, 21, 40}));
    canvas.MarkShown();
    canvas.TextOut(90, 10, "XY Plane");  // the view writes it in a box that the surface cuts
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3], (PixelArea{90, 10, 100, 100}));
    canvas.MarkShown();
    canvas.FillRect(85, 5, 95, 15);  // takes the text away, and its glyphs beyond the fill
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[4], (PixelArea{85, 5, 100, 100}));
}

TEST(Canvas, WithoutAnAreaObserverDrawingNotifiesTheViewAsEveryChangeDoes) {
    TImage image;
    int notified = 0;
    image.SetViewObserver([&] { ++notified; });
    image.Canvas().MoveTo(1, 1);
    image.Canvas().LineTo(5, 5);
    image.Canvas().MoveTo(1, 4);
    image.Canvas().LineTo(4, 4);  // inside the area already told
    EXPECT_EQ(notified, 1);
    image.Canvas().MarkShown();
    image.Canvas().LineTo(9, 9);
    EXPECT_EQ(notified, 2);
    image.SetSize(200, 100);
    EXPECT_EQ(notified, 3);
}

}  // namespace
