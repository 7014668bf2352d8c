#include <gtest/gtest.h>

#include <cmath>

#include "Errors.h"
#include "PaintedPixels.h"
#include "PreviewArc.h"
#include "PreviewFixture.h"
#include "PreviewWords.h"

namespace {

using Lines = std::vector<std::string>;

// XZ view at scale 10 about the origin: X across from 182, Z up from 122.
TEST_F(PreviewFixture, AShortProgramDrawsItsFeedMovesAndWritesThemAsContourText) {
    position[2] = 20;
    Preview({"(DEMO)", "G0 X0 Y0 Z5", "G1 Z-1 F100", "X10.5", "G0 Z5"});
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "0,0,-1,", "10.5,0,-1,", "}", "]"}));
    // Only (0, 0, 5) -> (0, 0, -1) -> (10.5, 0, -1) are lines: straight down
    // at X 0, then along Z -1.
    const PixelSet pixels = PaintedPixels(xz);
    EXPECT_EQ(BoundingBox(pixels), (Box{182, 72, 286, 132}));
    EXPECT_EQ(pixels.size(), 60u + 105u);
    EXPECT_FALSE(Painted(xz, 182, 71));  // the rapid from Z 20 is not drawn
    EXPECT_EQ(PaintedPixels(xy).size(), 105u);
    EXPECT_FALSE(preview.PreviewActive);
    // The walk ends at the current position.
    EXPECT_EQ(drawing.PenZ, 20);
}

struct MarkCase {
    const char* name;
    Lines program;
    Lines text;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class ContourMarks : public PreviewFixture, public testing::WithParamInterface<MarkCase> {};

TEST_P(ContourMarks, OpenAndCloseByTheLastGWordOfALine) {
    Preview(GetParam().program);
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ContourMarks,
    testing::Values(
        MarkCase{"LaterGWordClearsTheOpening", {"", "G0 X0", "G1 G17 X10", "G0"}, {"10,0,0,"}},
        MarkCase{"PlaneBeforeFeedOpens", {"", "G0 X0", "G17 G1 X10", "G0"}, {"SPLINE[CE=0,", "CL={", "10,0,0,", "}", "]"}},
        MarkCase{"LastFeedLineRepeatsTwice", {"", "G1 X1.23456"}, {"SPLINE[CE=0,", "CL={", "1.235,0,0,", "1.235,0,0,", "1.235,0,0,"}},
        MarkCase{"ThreeDecimalsHalfToEven", {"", "G1 X0.0625 Y0.1875 Z-2.0625"}, {"SPLINE[CE=0,", "CL={", "0.062,0.188,-2.062,", "0.062,0.188,-2.062,", "0.062,0.188,-2.062,"}},
        MarkCase{"ArcsWriteNothing", {"", "G1 X5", "G2 X10 R5", "G1 X12", "G0 X0"},
                 {"SPLINE[CE=0,", "CL={", "5,0,0,", "12,0,0,", "}", "]"}},
        MarkCase{"CommentsHideTheirWords", {"", "G1 X1 (G0 X9) Y2", "(G0"}, {"SPLINE[CE=0,", "CL={", "1,2,0,", "1,2,0,", "1,2,0,", "1,2,0,"}},
        MarkCase{"IncrementalWordIsIgnored", {"", "G91 G1 X1", "X1"}, {"SPLINE[CE=0,", "CL={", "1,0,0,", "1,0,0,", "1,0,0,", "1,0,0,"}},
        MarkCase{"LowerCaseAndOtherLettersSkipped", {"", "G1 tool F100 S2000 M3 N10 X2"}, {"SPLINE[CE=0,", "CL={", "2,0,0,", "2,0,0,", "2,0,0,"}},
        // No block was opened, so the G0 closes none.
        MarkCase{"FeedAfterArcOpensNothing", {"", "G0 X10", "G2 X0 I-5", "G1 X3", "G0"}, {"3,0,0,"}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(PreviewFixture, WithoutMakeMclFileNoTextIsWritten) {
    makeText = false;
    Preview({"", "G1 X1", "G0 X0"});
    EXPECT_TRUE(text.empty());
}

TEST_F(PreviewFixture, ATextIsEmptiedAtTheStartOfEveryPreview) {
    Preview({"", "G1 X1"});
    Preview({"", "G1 X2", "G0"});
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "2,0,0,", "}", "]"}));
}

// XY view at scale 10: X across from 182, Y up from 119.
TEST_F(PreviewFixture, G2WithARadiusTurnsClockwiseOverTheChordAndG3TheOtherWay) {
    Preview({"G0 X0 Y0", "G2 X10 Y0 R5"});
    EXPECT_TRUE(Painted(xy, 232, 69)) << "through (5, 5)";
    EXPECT_FALSE(Painted(xy, 232, 169));
    EXPECT_EQ(BoundingBox(PaintedPixels(xy)), (Box{182, 69, 282, 119}));

    for (TImage* view : {&xy, &xz, &yz}) view->Canvas().FillRect(0, 0, 400, 400);
    Preview({"G0 X0 Y0", "G3 X10 Y0 R5"});
    EXPECT_TRUE(Painted(xy, 232, 169)) << "through (5, -5)";
    EXPECT_FALSE(Painted(xy, 232, 69));
}

TEST_F(PreviewFixture, G2InTheXzPlaneTurnsFromXTowardZ) {
    // From angle 0 about (0, 0) to a quarter turn: (10, 0) to (0, 10).
    Preview({"G18 X10 Z0", "G18 G2 X0 Z10 I-10 K0", "G0"});
    // Through (7.07, 7.07), not the long way round through (-10, 0).
    EXPECT_TRUE(Painted(xz, 182 + 71, 122 - 71));
    int upperRight = 0, elsewhere = 0;
    for (const auto& [x, y] : PaintedPixels(xz)) ++(x >= 181 && y <= 122 ? upperRight : elsewhere);
    EXPECT_GT(upperRight, 100);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(PreviewFixture, AFullCircleOfRadiusOneHas31ChordsAndEndsWhereItStarted) {
    Preview({"G0 X0 Y0", "G3 X0 Y0 I1 J0", "G0 X0 Y0"});
    EXPECT_EQ(chordWaits, 31);
    EXPECT_EQ(BoundingBox(PaintedPixels(xy)), (Box{182, 109, 202, 129}));
}

// As the run cuts it: a centre word without axis words is the full circle
// from where the line before left the pen.
TEST_F(PreviewFixture, AFullCircleWithoutAxisWordsIsDrawnAsTheOneWithThem) {
    Preview({"G0 X0 Y0", "G3 I1 J0", "G0 X0 Y0"});
    EXPECT_EQ(chordWaits, 31);
    EXPECT_EQ(BoundingBox(PaintedPixels(xy)), (Box{182, 109, 202, 129}));
}

// The run refuses R without an axis word: the drawing ends before that
// line, and nothing after it is drawn.
TEST_F(PreviewFixture, ARadiusWithoutAxisWordsEndsTheDrawing) {
    Preview({"G0 X0 Y0", "G1 X2 Y0 F100", "G2 R1", "G1 X2 Y2"});
    EXPECT_EQ(chordWaits, 0);
    // Only the line along Y 0: the one to Y2 after the refused line is not drawn.
    const Box drawn = BoundingBox(PaintedPixels(xy));
    EXPECT_GT(drawn.right - drawn.left, 10) << drawn;
    EXPECT_LE(drawn.bottom - drawn.top, 1) << drawn;
    EXPECT_EQ(text, (std::vector<std::string>{"SPLINE[CE=0,", "CL={", "2,0,0,"}));
}

// The run starts no arc on a line without an axis or centre word: the two
// empty lines read past the end and an F line draw no circle after the arc.
TEST_F(PreviewFixture, LinesWithoutAxisOrCentreWordsDrawNoCircleAfterAnArc) {
    Preview({"G0 X0 Y0", "G2 X2 Y0 I1 J0", "F200 S800 M3"});
    // Half circle: round(pi / 0.2) = 16 chords.
    EXPECT_EQ(chordWaits, 16);
}

// A centre word of another plane is no full circle in XY either.
TEST_F(PreviewFixture, ACentreWordOfAnotherPlaneDrawsNoCircle) {
    Preview({"G0 X0 Y0", "G17 G2 X2 Y0 I1 J0", "K5"});
    EXPECT_EQ(chordWaits, 16);
}

TEST_F(PreviewFixture, AnArcWithoutOffsetsDrawsOnlyItsLineToTheEndPoint) {
    Preview({"G0 X0 Y0", "G2 I0 J0"});  // radius 0 becomes 1e-7: no chord
    EXPECT_EQ(chordWaits, 0);
    EXPECT_TRUE(PaintedPixels(xy).empty());
}

TEST_F(PreviewFixture, AHelixHoldsItsThirdAxisAtTheEndValue) {
    Preview({"G0 X0 Y0 Z0", "G2 X10 Y0 Z-5 R5", "G0"});
    // In XZ the first chord drops from Z 0 at X 0; every chord after it runs
    // along Z -5, row 122 + 50.
    int alongTheEndValue = 0;
    for (const auto& [x, y] : PaintedPixels(xz)) {
        if (x == 182) continue;
        EXPECT_EQ(y, 172) << "at column " << x;
        ++alongTheEndValue;
    }
    EXPECT_EQ(alongTheEndValue, 99);
}

TEST_F(PreviewFixture, ARadiusTooShortDrawsTheSmallestCircleInsteadOfFailing) {
    Preview({"G0 X0 Y0", "G2 X10 Y0 R2", "G0"});
    EXPECT_TRUE(Painted(xy, 232, 69)) << "half circle of radius 5 through (5, 5)";
    EXPECT_FALSE(preview.PreviewActive);
}

TEST_F(PreviewFixture, AnRGivenBeforeTheArcWordDoesNotMakeARadiusArc) {
    // R read before G2 on its line: the centre is the start plus (I, J), the
    // start itself, so no chord is drawn, only the line to the end point.
    Preview({"G0 X0 Y0", "R5 G2 X10 Y0 I0 J0", "G0"});
    EXPECT_EQ(chordWaits, 0);
    EXPECT_EQ(PaintedPixels(xy).size(), 100u);
}

struct BadLineCase {
    const char* name;
    const char* line;
    const char* message;
};

void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }

class BadNumbers : public PreviewFixture, public testing::WithParamInterface<BadLineCase> {};

// A line the run would refuse ends the preview with the run's reason; one
// the preview cannot read ends it with the conversion error.
TEST_P(BadNumbers, EndThePreviewWithTheErrorAndClearTheBusyFlag) {
    try {
        Preview({"G0 X0", "G1 X1", GetParam().line, "G1 X5"});
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
    EXPECT_FALSE(preview.PreviewActive);
    // What was drawn and written stays.
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "1,0,0,"}));
    // A new preview runs.
    Preview({"G0 X0", "G1 X1"});
    EXPECT_EQ(text.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadNumbers,
    testing::Values(BadLineCase{"BlankAfterLetter", "X 10", "the X word has no value"},
                    BadLineCase{"Variable", "X#1", "'' is not a valid floating point value"},
                    BadLineCase{"MinusInside", "X10-2", "the X word \"X10-2\" is not a number"},
                    BadLineCase{"Comma", "Y1,5", "the Y word \"Y1,5\" is not a number"},
                    BadLineCase{"LetterAtTheEnd", "G1 Z", "the Z word has no value"},
                    // The shapes the run refuses, with the run's reasons.
                    // The run's line feeder stops at it; the preview would round it.
                    BadLineCase{"FractionalCode", "G1.5 X2", "the G word \"G1.5\" is not a whole number"},
                    BadLineCase{"CodeOfAnotherDialect", "G73 X5 Z-30 R5 Q10", "G73 is not part of this console's dialect"},
                    BadLineCase{"InchOnAMillimetreConsole", "G20",
                                "G20 asks for inches, but this console works in millimetres (the X axis's Convert)"},
                    BadLineCase{"LowerCaseWord", "g1 x5", "the word \"g1\" is written in lower case; address letters are capitals"},
                    BadLineCase{"AxisTheMachineHasNot", "G1 B5", "the word \"B5\" names an axis this machine does not have"},
                    BadLineCase{"TwoMWords", "G1 X5 M3 M8", "the block holds 2 M words (\"M3\", \"M8\"); a block acts on one"},
                    BadLineCase{"Exponent", "G1 X1e2", "the X word \"X1e2\" is written with an exponent; numbers are written out in full"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

// A ';' makes the rest of its line a comment, as the run reads it: the
// words after it neither draw nor refuse; one inside parentheses ends nothing.
TEST_F(PreviewFixture, ASemicolonCommentIsDrawnAsAComment) {
    Preview({"G0 X0", "G1 X1 ; then G0 X9 G73 M3 M8", "X2 (a;b) Y3", ";G1 X50", "G0 X4 ; Z5"});
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "1,0,0,", "2,3,0,", "2,3,0,", "}", "]"}));
}

// G20 on an inch console is what it always does; the first line, which
// only gives the start point, is refused as the run refuses it.
TEST_F(PreviewFixture, TheUnitAndTheFirstLineAreCheckedAsTheRunChecksThem) {
    unit = ProgramUnit::Inch;
    Preview({"G20 G0 X0", "G1 X1"});
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "1,0,0,", "1,0,0,", "1,0,0,"}));
    try {
        Preview({"G21 G0 X0", "G1 X1"});
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "G21 asks for millimetres, but this console works in inches (the X axis's Convert)");
    }
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(preview.PreviewActive);
}

TEST_F(PreviewFixture, StopEndsTheWalkWithinTheArcUnderWay) {
    duringChordWait = [this] {
        if (chordWaits == 3) preview.StopProgram();
    };
    Preview({"G0 X0 Y0", "G2 X0 Y0 I10 J0", "G1 X50", "G1 X60"});
    EXPECT_EQ(chordWaits, 3);
    EXPECT_TRUE(text.empty());  // the feed to X 50 never came
    EXPECT_FALSE(preview.PreviewActive);
}

TEST_F(PreviewFixture, StopBetweenStepsDrawsNoStepPastIt) {
    betweenSteps = [this] {
        if (preview.PreviewIndex == 1) preview.StopProgram();
    };
    Preview({"G0 X0 Y0", "G1 X1", "G2 X3 I1", "G1 X5"});
    EXPECT_EQ(chordWaits, 0);
    EXPECT_EQ(text, (Lines{"SPLINE[CE=0,", "CL={", "1,0,0,"}));
}

TEST_F(PreviewFixture, ASecondPreviewAskedForDuringOneIsRefused) {
    int nested = 0;
    duringChordWait = [&] {
        if (chordWaits == 1) {
            ++nested;
            preview.PreviewProgram();
        }
    };
    Preview({"G0 X0 Y0", "G2 X2 Y0 I1 J0", "G0 X0"});
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(chordWaits, 16);  // the one walk, not a second one inside it
}

TEST_F(PreviewFixture, TheLiveTracePauseLastsTheWholeWalk) {
    bool activeDuringWait = false;
    duringChordWait = [&] { activeDuringWait = preview.PreviewActive; };
    Preview({"G0 X0 Y0", "G2 X2 Y0 I1 J0"});
    EXPECT_TRUE(activeDuringWait);
    EXPECT_FALSE(preview.PreviewActive);
}

TEST(PreviewArcPlan, ChordsFollowTheRadius) {
    // Radius 1: chords of 0.2 rad, 31 of them for a full circle.
    PreviewArcPlan plan = PlanPreviewArc(1, 0, 0, 0, 0, 1, 0, false, 0);
    EXPECT_DOUBLE_EQ(plan.Step, 0.2);
    EXPECT_EQ(plan.Chords, 31);
    EXPECT_DOUBLE_EQ(plan.Sweep, 2 * 3.14159);
    // Radius 10: 0.2 x sqrt(1/10) rad, 99 chords.
    plan = PlanPreviewArc(-1, 0, 0, 0, 0, 10, 0, false, 0);
    EXPECT_EQ(plan.Chords, 99);
    // Beyond 2500 units the arc length bound of 10 units applies.
    plan = PlanPreviewArc(1, 0, 0, 0, 0, 10000, 0, false, 0);
    EXPECT_DOUBLE_EQ(plan.Step, 0.001);
}

TEST(PreviewNumbers, AreTheSignsDigitsAndPointsAfterTheLetter) {
    EXPECT_EQ(ReadPreviewNumber("X10.5Y-3", 0), 10.5);
    EXPECT_EQ(ReadPreviewNumber("X10.5Y-3", 5), -3);
    EXPECT_EQ(ReadPreviewNumber("G01", 0), 1);
    EXPECT_EQ(ReadPreviewNumber("Z+.5(c)", 0), 0.5);
}

}  // namespace
