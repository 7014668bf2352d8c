// Cutter radius compensation: the offset points of corners, straight runs,
// reversals and first lines, worked out here from the offset segments
// themselves; the texts the line feeder puts into the block queue; and the
// lines it refuses to offset.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CutterCompensation.h"
#include "Errors.h"
#include "InterpreterFixture.h"
#include "LineNamedErrors.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kLeft = +1, kRight = -1;  // G41, G42
constexpr double kRadius = 2;

PlanePoint Plus(PlanePoint a, PlanePoint b) { return {a.x + b.x, a.y + b.y}; }
PlanePoint Minus(PlanePoint a, PlanePoint b) { return {a.x - b.x, a.y - b.y}; }
PlanePoint Times(PlanePoint a, double f) { return {a.x * f, a.y * f}; }
double Cross(PlanePoint a, PlanePoint b) { return a.x * b.y - a.y * b.x; }

// The unit vector square to the travel from a to b, on its left.
PlanePoint LeftNormal(PlanePoint a, PlanePoint b) {
    const PlanePoint d = Minus(b, a);
    const double length = std::hypot(d.x, d.y);
    return {-d.y / length, d.x / length};
}

// The segment from a to b moved `side` x kRadius sideways, as a point on it
// and its direction.
struct OffsetLine {
    PlanePoint on, direction;
};
OffsetLine OffsetSegment(PlanePoint a, PlanePoint b, int side) {
    return {Plus(b, Times(LeftNormal(a, b), side * kRadius)), Minus(b, a)};
}

// Where the offset of the incoming segment meets the offset of the outgoing
// one; on a straight run, the offset point square to both.
PlanePoint MeetingPoint(PlanePoint p0, PlanePoint p, PlanePoint p2, int side) {
    const OffsetLine in = OffsetSegment(p0, p, side);
    const OffsetLine out = OffsetSegment(p, p2, side);
    const double cross = Cross(in.direction, out.direction);
    if (std::fabs(cross) < 1e-12) return in.on;
    const double t = Cross(Minus(out.on, in.on), out.direction) / cross;
    return Plus(in.on, Times(in.direction, t));
}

// Where the tool centre belongs, by the geometry of the path.
enum class Expected {
    MeetingPoint,      // the offsets of both segments meet there
    ProgrammedPoint,   // the path nearly turns back: the point stays
    SquareToIncoming,  // no outgoing segment in the plane
    SquareToOutgoing,  // the first compensated line
};

struct OffsetCase {
    const char* name;
    bool firstLine;
    int side;
    PlanePoint p0, p, p2;
    Expected expected;
};

PlanePoint ExpectedPoint(const OffsetCase& k) {
    switch (k.expected) {
        case Expected::MeetingPoint: return MeetingPoint(k.p0, k.p, k.p2, k.side);
        case Expected::ProgrammedPoint: return k.p;
        case Expected::SquareToIncoming: return OffsetSegment(k.p0, k.p, k.side).on;
        case Expected::SquareToOutgoing: return Plus(k.p, Times(LeftNormal(k.p, k.p2), k.side * kRadius));
    }
    return {};
}

// A point 10 away from p in the direction of `degrees`.
PlanePoint Toward(PlanePoint p, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return {p.x + 10 * std::cos(a), p.y + 10 * std::sin(a)};
}

// The path comes into (10, 0) heading along +X and turns by `degrees`
// counter-clockwise there.
OffsetCase Turn(const char* name, int side, double degrees, Expected expected) {
    return {name, false, side, {0, 0}, {10, 0}, Toward({10, 0}, degrees), expected};
}

class OffsetPointTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetPointTest, LiesWhereThePathGeometryPutsIt) {
    const OffsetCase& k = GetParam();
    const PlanePoint q = k.firstLine ? StartOffsetPoint(k.p0, k.p, k.p2, k.side, kRadius)
                                     : CornerOffsetPoint(k.p0, k.p, k.p2, k.side, kRadius);
    const PlanePoint expected = ExpectedPoint(k);
    EXPECT_NEAR(q.x, expected.x, 1e-9);
    EXPECT_NEAR(q.y, expected.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, OffsetPointTest,
    ::testing::Values(
        // A left turn: G41 keeps inside it, G42 goes round its outside.
        Turn("LeftTurnG41Inside", kLeft, 90, Expected::MeetingPoint),
        Turn("LeftTurnG42Outside", kRight, 90, Expected::MeetingPoint),
        Turn("RightTurnG41Outside", kLeft, -90, Expected::MeetingPoint),
        Turn("RightTurnG42Inside", kRight, -90, Expected::MeetingPoint),
        Turn("ObtuseLeftTurnG41", kLeft, 45, Expected::MeetingPoint),
        Turn("AcuteRightTurnG42", kRight, -150, Expected::MeetingPoint),
        Turn("StraightOnG41", kLeft, 0, Expected::MeetingPoint),
        Turn("StraightOnG42", kRight, 0, Expected::MeetingPoint),
        // Directions of 350 and 10 degrees: the mean direction wraps past 0.
        OffsetCase{"WrapPastZeroG41", false, kLeft, Toward({5, 5}, 170), {5, 5}, Toward({5, 5}, 10),
                   Expected::MeetingPoint},
        OffsetCase{"WrapPastZeroG42", false, kRight, Toward({5, 5}, 170), {5, 5}, Toward({5, 5}, 10),
                   Expected::MeetingPoint},
        // |cos(turn / 2)| <= 0.1 between about 168.5 and 191.5 degrees.
        Turn("TurnOf168IsOffset", kLeft, 168, Expected::MeetingPoint),
        Turn("TurnOf169KeepsThePoint", kLeft, 169, Expected::ProgrammedPoint),
        Turn("ReversalKeepsThePoint", kLeft, 180, Expected::ProgrammedPoint),
        Turn("TurnOf191KeepsThePoint", kRight, 191, Expected::ProgrammedPoint),
        Turn("TurnOf192IsOffset", kRight, 192, Expected::MeetingPoint),
        // The next line does not move in X or Y.
        OffsetCase{"NextPointOnTheCornerHeadingY", false, kLeft, {0, 0}, {0, 10}, {0, 10},
                   Expected::SquareToIncoming},
        OffsetCase{"NextPointOnTheCornerG42", false, kRight, {3, 4}, {-5, 1}, {-5, 1}, Expected::SquareToIncoming},
        // The first compensated line: square to where the path goes next.
        OffsetCase{"FirstLineG41", true, kLeft, {0, 0}, {10, 0}, {10, 10}, Expected::SquareToOutgoing},
        OffsetCase{"FirstLineG42", true, kRight, {0, 0}, {10, 0}, {10, 10}, Expected::SquareToOutgoing},
        OffsetCase{"FirstLineHeadingBack", true, kLeft, {5, 5}, {0, 0}, {-10, 0}, Expected::SquareToOutgoing},
        OffsetCase{"FirstLineWithoutALineAfterIt", true, kLeft, {0, 0}, {0, 10}, {0, 10},
                   Expected::SquareToIncoming}),
    CaseName{});

// The corner of the square turn, in plain numbers.
TEST(OffsetPointTest, TheSquareCornerIsPulledInOnTheLeftAndPushedOutOnTheRight) {
    const PlanePoint left = CornerOffsetPoint({0, 0}, {10, 0}, {10, 10}, kLeft, 2);
    const PlanePoint right = CornerOffsetPoint({0, 0}, {10, 0}, {10, 10}, kRight, 2);
    EXPECT_NEAR(left.x, 8, 1e-12);
    EXPECT_NEAR(left.y, 2, 1e-12);
    EXPECT_NEAR(right.x, 12, 1e-12);
    EXPECT_NEAR(right.y, -2, 1e-12);
}

TEST(CompensatedTextTest, XAndYWordsGoAndCommentsStayWhole) {
    struct Case {
        const char* line;
        const char* rest;
    };
    const Case cases[] = {
        {"N20 G01 X10 Y0 F100", "N20 G01 F100"},
        {"X10Y-2.5F100", "F100"},
        {"G01 X10 (X SIDE) Y5 F100", "G01 (X SIDE) F100"},
        {"X1(Y)Y2", "(Y)"},
        {"(a (b) X1) Y2", "(a (b) "},  // the first ')' ends the comment
        {"X1 Y2 ; X SIDE Y9", "; X SIDE Y9"},  // a ';' comment stays as written
        {"X1 (a;b) Y2", "(a;b) "},
        {"N40 Z-2", "N40 Z-2"},
        {"", ""},
    };
    for (const Case& k : cases) EXPECT_EQ(WithoutXYWords(k.line), k.rest) << k.line;
}

TEST(CompensatedTextTest, CoordinatesAreRoundedToFourDecimalsWithoutMinusZero) {
    EXPECT_EQ(FourDecimals(8.000000000000002), "8");
    EXPECT_EQ(FourDecimals(-0.62132034), "-0.6213");
    EXPECT_EQ(FourDecimals(1.23456), "1.2346");
    EXPECT_EQ(FourDecimals(-3.7e-16), "0");
    EXPECT_EQ(FourDecimals(-0.00004), "0");
}

// ---- the line feeder ----

struct FeedCase {
    const char* name;
    std::vector<std::string> program;
    std::vector<std::string> queue;  // after every line and the one past the end is fed
    double cutterRadiusMm = kRadius;
    double convert = 1;              // of every axis: 25.4 in inches
    int32_t standingX = 0, standingY = 0;  // work position, steps
};

class CompensatedFeed : public InterpreterFixture, public ::testing::WithParamInterface<FeedCase> {
protected:
    // Feeds the program as a run does: from line 0 through the one past its end.
    void FeedWholeProgram(const FeedCase& k) {
        state.Program = k.program;
        state.CutterRadius = k.cutterRadiusMm;
        for (int n = 0; n < 4; ++n) state.Params.Axis[n].Convert = k.convert;
        state.Axes[0].Position = k.standingX;
        state.Axes[1].Position = k.standingY;
        for (int line = 0; line <= static_cast<int>(k.program.size()); ++line) {
            state.ProgramLine = line;
            window.FetchProgramLine();
        }
    }
};

TEST_P(CompensatedFeed, QueuesTheseTexts) {
    const FeedCase& k = GetParam();
    FeedWholeProgram(k);
    EXPECT_EQ(window.editMDI.Lines().All(), k.queue);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompensatedFeed,
    ::testing::Values(
        // The offset point goes ahead of the line's other words; the G40 line
        // takes the tool back to the programmed point.
        FeedCase{"LeftCornersAndTheEndOfCompensation",
                 {"G0 X0 Y-5", "G41 G01 X0 Y0 F100", "N20 G01 X10 Y0 F100", "X10 Y10", "G40 X20 Y10"},
                 {"  ", "G0 X0 Y-5", "X0Y2G41 G01 F100", "X8Y2N20 G01 F100", "X8Y12", "G40 X20 Y10", ""}},
        FeedCase{"RightCorner",
                 {"G0 X0 Y-5", "G42 G01 X0 Y0 F100", "X10 Y0", "G40 X10 Y10"},
                 {"  ", "G0 X0 Y-5", "X0Y-2G42 G01 F100", "X12Y-2", "G40 X10 Y10", ""}},
        // A line that does not move in X or Y keeps its words and runs where
        // the tool stands; it is no point of the path: the line before it
        // turns its corner toward the next line that moves in the plane.
        FeedCase{"LinesWithoutXYMovement",
                 {"G0 X0 Y-5", "G41 G01 X0 Y0 F100", "N20 G01 X10 Y0", "N30 G01 Z-1", "N40 X10 Y0 Z-2", "N50 X10 Y10",
                  "G40 X0 Y10"},
                 {"  ", "G0 X0 Y-5", "X0Y2G41 G01 F100", "X8Y2N20 G01 ", "N30 G01 Z-1", "N40 Z-2", "X8Y8N50 ",
                  "G40 X0 Y10", ""}},
        FeedCase{"NextLineWithoutXYMovementHeadingY",
                 {"G0 X0 Y-5", "G41 G01 X0 Y0 F100", "X0 Y10", "Z-1", "G40 X5 Y10"},
                 {"  ", "G0 X0 Y-5", "X-2Y0G41 G01 F100", "X-2Y12", "Z-1", "G40 X5 Y10", ""}},
        // Corners as without the Z line, whichever turn comes after it.
        FeedCase{"ZLineBeforeALeftTurn",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "Z-2", "X10 Y10", "G40 X0 Y10"},
                 {"  ", "X5Y2G41 G01 F100", "X8Y2", "Z-2", "X8Y8", "G40 X0 Y10", ""}},
        FeedCase{"ZLineBeforeARightTurn",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "Z-2", "X10 Y-10", "G40 X0 Y-10"},
                 {"  ", "X5Y2G41 G01 F100", "X12Y2", "Z-2", "X12Y-12", "G40 X0 Y-10", ""}},
        // The look-ahead for the next point reads no word after a ';'.
        FeedCase{"NextPointAfterASemicolonIsNoPoint",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "Z-2 ; X10 Y-10", "X10 Y10", "G40 X0 Y10"},
                 {"  ", "X5Y2G41 G01 F100", "X8Y2", "Z-2 ; X10 Y-10", "X8Y8", "G40 X0 Y10", ""}},
        FeedCase{"SeveralLinesWithoutAPointBeforeATurn",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "Z-2", "M8", "(REMARK X99)", "#1=2", "G04 P100", "X10 Y10",
                  "G40 X0 Y10"},
                 {"  ", "X5Y2G41 G01 F100", "X8Y2", "Z-2", "M8", "(REMARK X99)", "#1=2", "G04 P100", "X8Y8",
                  "G40 X0 Y10", ""}},
        // The first compensated line is offset square to the segment after
        // the Z line, not to its own.
        FeedCase{"ZLineAfterTheFirstCompensatedLine",
                 {"G41 G01 X5 Y0 F100", "Z-1", "X5 Y10", "G40 X0 Y10"},
                 {"  ", "X3Y0G41 G01 F100", "Z-1", "X3Y8", "G40 X0 Y10", ""}},
        // A variable takes the value that the lines queued ahead of its line
        // will have given it when the line runs, as a number written out.
        FeedCase{"VariableAssignedInALineAhead",
                 {"#5=10", "G00 X0 Y0", "G01 Z-1 F100", "G41 X#5 Y0", "X10 Y10", "G40 X0 Y10"},
                 {"  ", "#5=10", "G00 X0 Y0", "G01 Z-1 F100", "X8Y0G41 ", "X8Y8", "G40 X0 Y10", ""}},
        FeedCase{"VariableCopiedInALineAhead",
                 {"#5=10", "#6=#5", "G41 G01 X#6 Y0 F100", "X10 Y#6", "G40 X0 Y10"},
                 {"  ", "#5=10", "#6=#5", "X8Y0G41 G01 F100", "X8Y8", "G40 X0 Y10", ""}},
        // The next point of a line is read after the assignments between.
        FeedCase{"VariableAssignedBetweenALineAndTheNextPoint",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "#6=10", "X10 Y#6", "G40 X0 Y10"},
                 {"  ", "X5Y2G41 G01 F100", "X8Y2", "#6=10", "X8Y8", "G40 X0 Y10", ""}},
        // Words after an assignment are not decoded when the line runs: they
        // are no point either.
        FeedCase{"WordsAfterAnAssignmentAreNoPoint",
                 {"G41 G01 X5 Y0 F100", "X10 Y0", "#1=2 X10 Y-10", "X10 Y10", "G40 X0 Y10"},
                 {"  ", "X5Y2G41 G01 F100", "X8Y2", "#1=2 ", "X8Y8", "G40 X0 Y10", ""}},
        FeedCase{"RemarksHoldNoPoints",
                 {"G0 X0 Y-5", "G41 G01 X0 Y0 F100 (X SIDE)", "X10 Y0 (X SIDE)", "G40 X10 Y10"},
                 {"  ", "G0 X0 Y-5", "X0Y2G41 G01 F100 (X SIDE)", "X8Y2(X SIDE)", "G40 X10 Y10", ""}},
        FeedCase{"NoMinusZero",
                 {"G0 X5 Y5", "G41 G01 X0 Y0 F100", "X-10 Y0", "G40 X-10 Y5"},
                 {"  ", "G0 X5 Y5", "X0Y-2G41 G01 F100", "X-12Y-2", "G40 X-10 Y5", ""}},
        // The radius is in mm, the points in inches.
        FeedCase{"InchAxes",
                 {"G0 X0 Y-5", "G41 G01 X0 Y0 F100", "X10 Y0", "G40 X10 Y10"},
                 {"  ", "G0 X0 Y-5", "X0Y2G41 G01 F100", "X8Y2", "G40 X10 Y10", ""},
                 50.8,
                 25.4},
        // G41 on the program's first line: the placeholder still comes first,
        // and the first point is reached from where the axes stand (X3 Y4).
        FeedCase{"FirstProgramLineFromWhereTheAxesStand",
                 {"G41 G01 Y0 F100", "X10", "G40 Y5"},
                 {"  ", "X3Y2G41 G01 F100", "X8Y2", "G40 Y5", ""},
                 kRadius,
                 1,
                 3000,
                 4000},
        // Nothing is offset outside the XY plane.
        FeedCase{"XZPlaneLinesAsWritten",
                 {"G18 G0 X0 Z-5", "G41 G01 X0 Z0 F100", "X10 Z0", "G02 X10 Z10 R5", "G40 G17 X20"},
                 {"  ", "G18 G0 X0 Z-5", "G41 G01 X0 Z0 F100", "X10 Z0", "G02 X10 Z10 R5", "G40 G17 X20", ""}},
        // A Z move in G91 offsets nothing; G40 ends compensation in its own
        // line. The G41 line is offset square to where the path goes after
        // the Z move.
        FeedCase{"IncrementalZMoveUnderCompensation",
                 {"G41 G01 X5 Y0 F100", "G91 Z-1", "G90 G40 X0 Y-5"},
                 {"  ", "X6.4142Y-1.4142G41 G01 F100", "G91 Z-1", "G90 G40 X0 Y-5", ""}},
        // Words that name no X or Y point pass as written, and after G80 the
        // path's points are offset again (the G41 line's point is where the
        // tool stands, so it has no lead-in).
        FeedCase{"ZOnlySetPositionAndEndedDrillingCycle",
                 {"G81 X5 Y0 Z-2 R1 F100", "G80 G41 G01 X5 Y0", "G92 Z0", "X10 Y0", "G40 X10 Y10"},
                 {"  ", "G81 X5 Y0 Z-2 R1 F100", "G80 G41 G01 ", "G92 Z0", "X8Y2", "G40 X10 Y10", ""}}),
    CaseName{});

using CompensationFeedTest = InterpreterFixture;

// A D word acts when its line is fed: that line is already offset by the new radius.
TEST_F(CompensationFeedTest, ADWordOffsetsItsOwnLineByTheNewRadius) {
    state.Params.GeneralParams.ToolRadius[1] = 2;
    state.Params.GeneralParams.ToolRadius[2] = 1;
    state.Program = {"G0 X0 Y-5", "G41 D1 G01 X0 Y0 F100", "X10 Y0 D2", "G40 X10 Y10"};
    for (int line = 0; line < 3; ++line) {
        state.ProgramLine = line;
        window.FetchProgramLine();
    }
    EXPECT_EQ(window.editMDI.Lines().All(),
              (std::vector<std::string>{"  ", "G0 X0 Y-5", "X0Y2G41 D1 G01 F100", "X9Y1D2"}));
}

// D#5 selects the tool that #5 will hold when the line runs, not the one it
// holds while the assignment waits in the queue.
TEST_F(CompensationFeedTest, ADWordReadsItsVariableAsTheLineWillRun) {
    state.Params.GeneralParams.ToolRadius[1] = 2;
    state.Params.GeneralParams.ToolRadius[2] = 1;
    state.OffsetsEdit(OffsetsTable::Variables, 5) = "1";
    state.Program = {"#5=2", "G0 X0 Y-5", "G41 D#5 G01 X0 Y0 F100", "X10 Y0", "G40 X10 Y10"};
    for (int line = 0; line < 4; ++line) {
        state.ProgramLine = line;
        window.FetchProgramLine();
    }
    EXPECT_EQ(window.editMDI.Lines().All(),
              (std::vector<std::string>{"  ", "#5=2", "G0 X0 Y-5", "X0Y1G41 D#5 G01 F100", "X9Y1"}));
    EXPECT_EQ(state.OffsetsEdit(OffsetsTable::Variables, 5), "1");  // the line has not run
}

// A second run starts from where the axes stand, not from the first run's points.
TEST_F(CompensationFeedTest, ASecondRunStartsFromWhereTheAxesStand) {
    state.Program = {"G41 G01 Y0 F100", "X10"};
    state.CutterRadius = 1;
    auto feedFirstLine = [&] {
        window.editMDI.Lines().Clear();
        window.FeederModal.compSide = CompSide::Off;  // as the Reset before a run leaves it
        state.ProgramLine = 0;
        window.FetchProgramLine();
        return window.editMDI.Lines().Line(1);
    };
    state.Axes[1].Position = 4000;
    state.Axes[0].Position = 7000;
    EXPECT_EQ(feedFirstLine(), "X7Y1G41 G01 F100");
    state.Axes[0].Position = -2500;
    EXPECT_EQ(feedFirstLine(), "X-2.5Y1G41 G01 F100");
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> program;
    int refusedLine;
    const char* message;
};

class RefusedUnderCompensation : public InterpreterFixture, public ::testing::WithParamInterface<RefusedCase> {};

// The line is refused as it is fed, before anything of it enters the queue.
TEST_P(RefusedUnderCompensation, WithAMessageBeforeTheLineIsQueued) {
    const RefusedCase& k = GetParam();
    state.Program = k.program;
    state.CutterRadius = kRadius;
    for (int line = 0; line < k.refusedLine; ++line) {
        state.ProgramLine = line;
        window.FetchProgramLine();
    }
    const int queued = window.editMDI.Lines().Count();
    state.ProgramLine = k.refusedLine;
    try {
        window.FetchProgramLine();
        FAIL() << "not refused";
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), LineNamedMessage(k.refusedLine + 1, k.program[static_cast<size_t>(k.refusedLine)],
                                             k.message));
    }
    EXPECT_EQ(window.editMDI.Lines().Count(), queued);
}

constexpr const char* kIncremental = "G91 with G41/G42: X Y must be absolute";
constexpr const char* kArc = "G02/G03 with G41/G42: arcs are not compensated";
constexpr const char* kNotAPathPoint =
    "G10/G28/G53/G92/G54-G58 or a drilling cycle with G41/G42: X Y are not a path point";

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedUnderCompensation,
    ::testing::Values(RefusedCase{"G91LineUnderG41", {"G41 G01 X0 Y0 F100", "G91 X10"}, 1, kIncremental},
                      RefusedCase{"G41InG91Mode", {"G91 G0 Z1", "G41 G01 X10 Y0 F100"}, 1, kIncremental},
                      // A full circle from a centre word alone would be cut on the programmed path.
                      RefusedCase{"FullCircleWithoutAxisWordsUnderG41", {"G41 G01 X0 Y0 F100", "G02 I5 J0"}, 1,
                                  kArc},
                      // The offset words stand at the front, ahead of the G90.
                      RefusedCase{"G90LaterInTheG41Line", {"G91 G0 Z1", "G90 G41 G01 X10 Y0 F100"}, 1, kIncremental},
                      RefusedCase{"G41OnTheFirstLineInG91", {"G91 G42 G01 X1 Y0 F100"}, 0, kIncremental},
                      RefusedCase{"G02UnderG41", {"G41 G01 X0 Y0 F100", "G02 X10 Y0 R5"}, 1, kArc},
                      RefusedCase{"ModalG03IntoG42", {"G03 X1 Y1 R1 F100", "G42 X10 Y0"}, 1, kArc},
                      RefusedCase{"HelixOfZAloneUnderG41", {"G41 G01 X0 Y0 F100", "G03 Z-1 I5"}, 1, kArc},
                      // Rewritten to the front, X0 Y0 would be a move and G92 would set nothing.
                      RefusedCase{"G92UnderG41", {"G41 G01 X5 Y5 F100", "G92 X0 Y0"}, 1, kNotAPathPoint},
                      RefusedCase{"G53UnderG42", {"G42 G01 X5 Y5 F100", "G53 X0 Y0"}, 1, kNotAPathPoint},
                      RefusedCase{"G28UnderG41", {"G41 G01 X5 Y5 F100", "G28 X0 Y0"}, 1, kNotAPathPoint},
                      RefusedCase{"WorkSystemWithAPointUnderG41", {"G41 G01 X5 Y5 F100", "G55 X1 Y1"}, 1, kNotAPathPoint},
                      RefusedCase{"ProbeMoveUnderG41", {"G41 G01 X5 Y5 F100", "G10 X9 Y5"}, 1, kNotAPathPoint},
                      RefusedCase{"DrillingCycleUnderG41", {"G41 G01 X5 Y5 F100", "G81 X10 Y10 Z-2 R1"}, 1, kNotAPathPoint},
                      RefusedCase{"ModalDrillingHoleUnderG41", {"G81 X1 Y1 Z-2 R1 F100", "G41 X10 Y10"}, 1, kNotAPathPoint},
                      // Values that the lines ahead set only when they run.
                      RefusedCase{"PositionAsAPoint", {"G0 X0 Y0", "G41 G01 X#31 Y5 F100", "X10 Y10"}, 1,
                                  "X#31 with G41/G42: not known until the line runs"},
                      RefusedCase{"PositionAsTheNextPoint", {"G0 X0 Y0", "G41 G01 X5 Y0 F100", "X10 Y#32"}, 1,
                                  "Y#32 with G41/G42: not known until the line runs"},
                      RefusedCase{"PositionCopiedAhead", {"#1=#31", "G41 G01 X#1 Y5 F100", "X10 Y10"}, 1,
                                  "X#1 with G41/G42: not known until the line runs"},
                      RefusedCase{"ProbeLatchAfterAProbeMoveAhead",
                                  {"G10 X9 Y0 F100", "G0 X0 Y0", "G41 G01 X#41 Y5", "X10 Y10"}, 2,
                                  "X#41 with G41/G42: not known until the line runs"},
                      RefusedCase{"WorkOffsetAfterG92Ahead", {"G92 Z0", "G0 X0 Y0", "G41 G01 X#51 Y5 F100", "X10 Y10"},
                                  2, "X#51 with G41/G42: not known until the line runs"},
                      RefusedCase{"RadiusOfTheToolAfterAToolChangeAhead",
                                  {"T2 M6", "G0 X0 Y0", "G41 D#0 G01 X5 Y0 F100", "X10 Y10"}, 2,
                                  "D#0 with G41/G42: not known until the line runs"}),
    CaseName{});

}  // namespace
