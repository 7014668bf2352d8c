/*
 * Checks the arithmetic behind the views: centring and scaling a frame from borders, the automatic
 * frame, border widening and reset, and the mapping of a point to its pixel in a plane view and in
 * the isometric view. Each mapping case is a named parameter, so a failure is reported by its
 * name.
 */
#include <gtest/gtest.h>

#include "PlotFrame.h"

namespace {

struct BordersCase {
    const char* name;
    PlotBorders borders;
    PlotFrame centred;  // FrameFromBorders
};

void PrintTo(const BordersCase& c, std::ostream* os) { *os << c.name; }

class CentreAndScale : public testing::TestWithParam<BordersCase> {};

TEST_P(CentreAndScale, FitsXInto300PixelsAndYAndZInto200) {
    const BordersCase& c = GetParam();
    const PlotFrame frame = FrameFromBorders(c.borders);
    EXPECT_EQ(frame.CentreX, c.centred.CentreX);
    EXPECT_EQ(frame.CentreY, c.centred.CentreY);
    EXPECT_EQ(frame.CentreZ, c.centred.CentreZ);
    EXPECT_DOUBLE_EQ(frame.PlotScale, c.centred.PlotScale);
}

// Borders run MaxX, MinX, MaxY, MinY, MaxZ, MinZ. In SmallestCandidateWins the X range 100 gives
// 300/100 = 3, Y gives 200/50 = 4 and Z gives 200/10 = 20. The smallest, 3, becomes the scale, and
// the centres are the midpoints 50, 25 and -5. A reversed X range gives -3, which is still the
// smallest. A zero range forces scale 1, and a half centre of 2.5 rounds to the even 2.
INSTANTIATE_TEST_SUITE_P(
    Borders, CentreAndScale,
    testing::Values(
        BordersCase{"DesignBorders", {150, -150, 100, -100, 100, -100}, {0, 0, 0, 1}},
        BordersCase{"SmallestCandidateWins", {100, 0, 50, 0, 0, -10}, {50, 25, -5, 3}},
        BordersCase{"CentreHalfGoesToEven", {5, 0, 50, 0, 0, -10}, {2, 25, -5, 4}},
        BordersCase{"EmptyRangeForcesScaleOne", {100, 0, 5, 5, 50, 0}, {50, 5, 25, 1}},
        BordersCase{"NegativeCandidateWins", {0, 100, 50, 0, 0, -10}, {50, 25, -5, -3}},
        BordersCase{"AllEmpty", {7, 7, 0, 0, 0, 0}, {7, 0, 0, 1}}),
    [](const testing::TestParamInfo<BordersCase>& info) { return std::string(info.param.name); });

// The midpoints 2.5, 1.5 and 0.5 stay exact. The scale of 60 is 300 over the X range 5, which is
// smaller than 200/3 and 200/1.
TEST(AutoScaleFrame, CentresAreNotRounded) {
    const PlotFrame frame = AutoScaleFrame({5, 0, 3, 0, 1, 0});
    EXPECT_EQ(frame.CentreX, 2.5);
    EXPECT_EQ(frame.CentreY, 1.5);
    EXPECT_EQ(frame.CentreZ, 0.5);
    EXPECT_DOUBLE_EQ(frame.PlotScale, 60);
}

TEST(PlotBorders, WidenTakesEachPointAndResetMakesTheNextOneSetAllSix) {
    PlotBorders borders;
    EXPECT_FALSE(borders.HoldAPoint);
    // Reset sets every maximum to -999999 and every minimum to 999999, so the first Widen sets all
    // six.
    borders.Reset();
    EXPECT_EQ(borders.MaxX, -999999);
    EXPECT_EQ(borders.MinZ, 999999);
    borders.Widen(1, -2, 3);
    EXPECT_TRUE(borders.HoldAPoint);
    EXPECT_EQ(borders.MaxX, 1);
    EXPECT_EQ(borders.MinX, 1);
    EXPECT_EQ(borders.MinY, -2);
    // The second point lowers MinX and raises MaxY, while Z stays at 3 because an equal value
    // widens nothing.
    borders.Widen(-4, 5, 3);
    EXPECT_EQ(borders.MinX, -4);
    EXPECT_EQ(borders.MaxY, 5);
    EXPECT_EQ(borders.MaxZ, 3);
    EXPECT_EQ(borders.MinZ, 3);
}

struct PixelCase {
    const char* name;
    ViewPlane plane;
    int w, h;
    PlotFrame frame;
    double x, y, z;
    TPoint pixel;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class PlaneMapping : public testing::TestWithParam<PixelCase> {};

TEST_P(PlaneMapping, PutsThePointOnItsPixel) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(PlanePixel(c.plane, c.w, c.h, c.frame, c.x, c.y, c.z), c.pixel);
}

// The middle of a view is half its width and height, rounded to even: (182, 119) for 365 by 238,
// (182, 122) for 365 by 245 and (180, 122) for 360 by 245. In YZ, Y 4 less centre 1 at scale 2
// lands 6 right of 180, and Z 3 less 1 lands 4 above 122, giving (186, 118). In
// HalfPixelGoesToEven, 52.5 and 53.5 round to 52 and 54.
INSTANTIATE_TEST_SUITE_P(
    Views, PlaneMapping,
    testing::Values(
        PixelCase{"XYScaledAndOffCentre", ViewPlane::XY, 365, 238, {10, 0, 0, 2}, 12, 3, 99, {186, 113}},
        PixelCase{"XZShowsZUpwards", ViewPlane::XZ, 365, 245, {10, 0, 0, 2}, 12, 99, -4, {186, 130}},
        PixelCase{"YZShowsYAcross", ViewPlane::YZ, 360, 245, {0, 1, 1, 2}, 99, 4, 3, {186, 118}},
        PixelCase{"ScaleZeroLandsInTheMiddle", ViewPlane::XY, 365, 238, {0, 0, 0, 0}, 1000, -50, 7, {182, 119}},
        PixelCase{"HalfPixelGoesToEven", ViewPlane::XY, 100, 100, {0, 0, 0, 1}, 2.5, -3.5, 0, {52, 54}},
        // 0.1 x 5 in extended precision lies just above a half.
        PixelCase{"ProductsInExtendedPrecision", ViewPlane::XY, 100, 100, {0, 0, 0, 0.1}, 5, 0, 0, {51, 50}}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

struct IsoCase {
    const char* name;
    PlotFrame frame;
    double x, y, z;
    TPoint pixel;
};

void PrintTo(const IsoCase& c, std::ostream* os) { *os << c.name; }

class IsometricMapping : public testing::TestWithParam<IsoCase> {};

TEST_P(IsometricMapping, PutsThePointOnItsPixel) {
    const IsoCase& c = GetParam();
    EXPECT_EQ(IsometricPixel(700, 500, c.frame, c.x, c.y, c.z), c.pixel);
}

// The middle is (350, 250). X and Y each move 0.707 of their length across, so in
// FactorIsTheConstant 5000 plus 5000 lands 7070 right of 350. X 10 falls 5 rows and Y 10 rises 5,
// so their vertical shifts cancel there.
INSTANTIATE_TEST_SUITE_P(
    Iso, IsometricMapping,
    testing::Values(IsoCase{"XRunsToTheLowerRight", {0, 0, 0, 1}, 10, 0, 0, {357, 255}},
                    IsoCase{"YRunsToTheUpperRight", {0, 0, 0, 1}, 0, 10, 0, {357, 245}},
                    IsoCase{"ZRunsStraightUp", {0, 0, 0, 1}, 0, 0, 10, {350, 243}},
                    IsoCase{"CentreInTheMiddle", {0, 0, 10, 1}, 0, 0, 10, {350, 250}},
                    IsoCase{"ScaleZeroInTheMiddle", {0, 0, 0, 0}, 40, -70, 9, {350, 250}},
                    // 0.707, not the square root of a half (which would give 7071).
                    IsoCase{"FactorIsTheConstant", {0, 0, 0, 1}, 5000, 5000, 0, {7420, 250}}),
    [](const testing::TestParamInfo<IsoCase>& info) { return std::string(info.param.name); });

}  // namespace
