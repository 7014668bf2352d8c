// Arcs and helices on the recording machine: the plan of an arc by centre
// and by radius in the three planes, the stepping of arcs, full circles and
// helices, and the mended faults: a degenerate arc refused before it moves
// anything, the end of an arc met across angle 0, and a Reset during a
// step's window messages. Expected points are worked out here from the
// geometry of the circle, not from the code under test.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Errors.h"
#include "NumberText.h"
#include "MotionFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

class ArcsTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        mdi->Fcode.SetText("1000");
    }

    // The block before ended at (x, y, z) mm: the axes stand there.
    void StandAt(double x, double y, double z = 0) {
        const double at[3] = {x, y, z};
        for (int n = 0; n < 3; ++n) {
            mdi->AxisLast(n)->SetText(FloatToStr(at[n]));
            mdi->AxisWord(n)->SetText(FloatToStr(at[n]));
            state.Axes[n].Position = state.Axes[n].Target = static_cast<int32_t>(std::lround(at[n] * 1000));
        }
    }

    // The axes reach the commanded point within the cycle.
    void AxesAtTargets() {
        for (RecordedAxis& axis : state.Axes) axis.Position = axis.Target;
    }

    // Steps the arc, the axes reaching each point, until it ends; the targets
    // of every step, the first one included.
    std::vector<std::array<int32_t, 4>> StepToTheEnd(int most = 5000) {
        std::vector<std::array<int32_t, 4>> points = {Targets()};
        for (int i = 0; i < most && mdi->ArcActive; ++i) {
            AxesAtTargets();
            mdi->ArcStep();
            points.push_back(Targets());
        }
        return points;
    }

    std::array<int32_t, 4> Targets() const {
        return {state.Axes[0].Target, state.Axes[1].Target, state.Axes[2].Target, state.Axes[3].Target};
    }
};

// The Part's examples of arc plans, from the start point (0, 0, 0).
struct ArcPlan {
    const char* name;
    const char* line;
    double centre[2];  // mm, in the plane's first and second axis
    double radius;
    double sweep;   // rad
    const char* status;  // the status line after the block, "" for none
};

void PrintTo(const ArcPlan& k, std::ostream* out) { *out << k.name; }

class ArcPlanTest : public ArcsTest, public ::testing::WithParamInterface<ArcPlan> {};

TEST_P(ArcPlanTest, CentreRadiusAndSweepAreThoseOfTheCircle) {
    const ArcPlan& k = GetParam();
    StandAt(0, 0, 0);
    Execute(k.line);
    EXPECT_NEAR(mdi->ArcCentre[0], k.centre[0], 1e-5);
    EXPECT_NEAR(mdi->ArcCentre[1], k.centre[1], 1e-5);
    EXPECT_NEAR(mdi->ArcRadius, k.radius, 1e-5);
    EXPECT_NEAR(mdi->ArcSweep, k.sweep, 1e-5);
    EXPECT_TRUE(mdi->ArcActive);
    const bool statusShown = !std::string(k.status).empty();
    EXPECT_EQ(machine.Traced("status \"" + std::string(k.status) + "\""), statusShown);
}

// h = sqrt(1.41421^2 - 1) for the quarter circles over the chord 0..2.
const double kH = std::sqrt(1.41421 * 1.41421 - 1);

INSTANTIATE_TEST_SUITE_P(
    Blocks, ArcPlanTest,
    ::testing::Values(
        ArcPlan{"G02ByRadiusTurnsAboutACentreBelowTheChord", "G17 G02 X2 Y0 R1.41421", {1, -kH}, 1.41421,
                2 * std::atan2(1, kH), ""},
        ArcPlan{"G03ByRadiusTurnsAboutACentreAboveTheChord", "G17 G03 X2 Y0 R1.41421", {1, kH}, 1.41421,
                2 * std::atan2(1, kH), ""},
        ArcPlan{"TheSignOfRIsNotUsed", "G17 G02 X2 Y0 R-1.41421", {1, -kH}, 1.41421, 2 * std::atan2(1, kH), ""},
        ArcPlan{"ARadiusTooShortMakesAHalfCircleOverTheChord", "G17 G02 X10 Y0 R2", {5, 0}, 5, kPi,
                "Radius 2 too short, min R calculated to fit"},
        ArcPlan{"G02ByCentreInXY", "G17 G02 X10 Y0 I5 J0", {5, 0}, 5, kPi, ""},
        ArcPlan{"G02ByCentreInXZ", "G18 G02 X10 Z0 I5 K0", {5, 0}, 5, kPi, ""},
        ArcPlan{"G03ByCentreInYZ", "G19 G03 Y0 Z8 J0 K4", {0, 4}, 4, kPi, ""},
        ArcPlan{"G02ByRadiusInYZ", "G19 G02 Y6 Z0 R5", {3, -4}, 5, 2 * std::atan2(3, 4), ""},
        ArcPlan{"AFullCircle", "G17 G02 X0 Y0 I5 J0", {5, 0}, 5, 2 * 3.14159, ""},
        ArcPlan{"AQuarterCircle", "G17 G02 X5 Y5 I5 J0", {5, 0}, 5, kPi / 2, ""},
        ArcPlan{"ThreeQuartersTheOtherWay", "G17 G03 X5 Y5 I5 J0", {5, 0}, 5, 3 * kPi / 2, ""}),
    [](const ::testing::TestParamInfo<ArcPlan>& info) { return std::string(info.param.name); });

// The point leads the axes by K_Arc x F x override mm of arc, an angular
// step of that length over the radius. The step is at most
// 0.25 x sqrt(1 / radius) rad (0.25 x sqrt(radius) mm of arc), a cap that
// binds on small arcs. At radius 1 a cap of 0.25 x sqrt(radius) rad would
// give the same 0.25 rad; the other radii tell the two apart.
TEST_F(ArcsTest, TheStepLeadsByTheFeedAndIsCappedOnSmallArcs) {
    struct Case {
        const char* name;
        const char* line;
        double step;  // rad
    };
    const Case cases[] = {
        {"radius 100, uncapped", "G17 G02 X200 Y0 I100 J0 F1000", 0.005},       // 0.5 mm / 100
        {"radius 4, below its cap", "G17 G02 X8 Y0 I4 J0 F800", 0.1},           // 0.4 mm / 4, cap 0.125
        {"radius 4, capped", "G17 G02 X8 Y0 I4 J0 F4000", 0.125},               // 2 mm / 4 = 0.5, cap 0.25 x 0.5
        {"radius 1, capped", "G17 G02 X2 Y0 I1 J0 F1000", 0.25},                // 0.5 / 1, cap 0.25
        {"radius 0.25, capped", "G17 G02 X0.5 Y0 I0.25 J0 F1000", 0.5},         // 0.5 / 0.25 = 2, cap 0.25 x 2
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mdi->ArcActive = false;
        StandAt(0, 0);
        Execute(k.line);
        EXPECT_DOUBLE_EQ(mdi->ArcStepAngle, k.step);
    }
}

// G18 G02: the sense turns from +X toward +Z, so the half circle from X0 to
// X10 about X5 Z0 passes X5 Z-5; every point lies on the circle and the last
// one is the end point.
TEST_F(ArcsTest, EveryPointLiesOnTheCircleAndTheLastIsTheEndPoint) {
    StandAt(0, 0, 0);
    Execute("G18 G02 X10 Z0 I5 K0");
    const auto points = StepToTheEnd();
    ASSERT_FALSE(mdi->ArcActive);
    ASSERT_GT(points.size(), 20u);
    int32_t lowestZ = 0;
    for (const auto& p : points) {
        EXPECT_NEAR(std::hypot(p[0] - 5000.0, p[2]), 5000.0, 1.0) << p[0] << " " << p[2];
        EXPECT_EQ(p[1], 0);
        lowestZ = std::min(lowestZ, p[2]);
    }
    EXPECT_LT(lowestZ, -4990);
    EXPECT_EQ(points.back(), (std::array<int32_t, 4>{10000, 0, 0, 0}));
    EXPECT_EQ(state.Axes[0].EndTarget, 10000);
}

// G03 X0 Y10 Z-5 I0 J5 from the origin, by +X: at every point Z has gone
// the share of -5 that the point has turned of the half circle (-2.5 half
// way), and it reaches -5 with the last step; A moves alike.
TEST_F(ArcsTest, AHelixMovesItsThirdAxisAndAInProportionToTheAngle) {
    StandAt(0, 0, 0);
    Execute("G17 G03 X0 Y10 Z-5 A90 I0 J5");
    const auto points = StepToTheEnd();
    ASSERT_FALSE(mdi->ArcActive);
    // A point rounded to whole steps shows its angle to within 1/5000 rad.
    const double angleError = 1.0 / 5000;
    for (const auto& p : points) {
        // The angle turned from the start (0, 0) about (0, 5), counter-clockwise.
        const double turned = std::atan2(p[1] - 5000.0, p[0]) + kPi / 2;
        const double share = turned / (2 * 3.14159 / 2);
        EXPECT_NEAR(p[2], -5000 * share, 5000 / kPi * angleError + 1) << turned;
        EXPECT_NEAR(p[3], 90000 * share, 90000 / kPi * angleError + 1) << turned;
    }
    EXPECT_EQ(points.back(), (std::array<int32_t, 4>{0, 10000, -5000, 90000}));
}

// Start and end coincide: the first steps do not end it; it ends after one
// whole turn, having passed the opposite side of the circle.
TEST_F(ArcsTest, AFullCircleEndsOnlyAfterAWholeTurn) {
    StandAt(0, 0);
    Execute("G17 G02 X0 Y0 I5 J0");
    EXPECT_TRUE(mdi->FullCircle);
    const auto points = StepToTheEnd();
    ASSERT_FALSE(mdi->ArcActive);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const auto& p) { return p[0] > 9990; }));
    // 2 pi r / 0.5 mm per step, the first step included.
    EXPECT_NEAR(static_cast<double>(points.size()), 2 * kPi * 5 / 0.5 + 1, 2);
    EXPECT_EQ(points.back(), (std::array<int32_t, 4>{0, 0, 0, 0}));
}

// A clockwise arc ending at angle 0 (its end on the +X side of the centre):
// the axes stand half a step short of the end, so the next point lies past
// it, just below 2 pi. It is the last step: the point is the end point, and
// the helix axis is at its end depth, not sent back toward its start.
TEST_F(ArcsTest, AnArcEndingAtAngleZeroEndsWhenItsPointLiesJustPastIt) {
    StandAt(0, 0, 0);
    Execute("G17 G02 X10 Y0 Z-4 I5 J0");
    const double halfStep = mdi->ArcStepAngle / 2;
    state.Axes[0].Position = static_cast<int32_t>(std::lround((5 + 5 * std::cos(halfStep)) * 1000));
    state.Axes[1].Position = static_cast<int32_t>(std::lround(5 * std::sin(halfStep) * 1000));
    mdi->ArcStep();
    EXPECT_FALSE(mdi->ArcActive);
    EXPECT_EQ(Targets(), (std::array<int32_t, 4>{10000, 0, -4000, 0}));
}

// An end point off the start's circle by no more than the rounding of the
// program's words (0.05 mm, or 0.1 % of the radius where that is more): the
// arc is cut on the start's circle and its last step lands on the end point.
TEST_F(ArcsTest, AnEndWithinTheRoundingIsReachedExactly) {
    struct Case {
        const char* name;
        const char* line;
        double centre[2];
        double radius;
        std::array<int32_t, 4> end;
    };
    const Case cases[] = {
        {"0.04 mm outside", "G17 G02 X10.04 Y0 I5 J0", {5, 0}, 5, {10040, 0, 0, 0}},
        {"0.04 mm inside", "G17 G03 X0 Y9.96 I0 J5", {0, 5}, 5, {0, 9960, 0, 0}},
        {"0.09 mm outside a radius of 100", "G17 G02 X200.09 Y0 I100 J0", {100, 0}, 100, {200090, 0, 0, 0}},
        {"0.05 mm outside, in XZ", "G18 G02 X10.05 Z0 I5 K0", {5, 0}, 5, {10050, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mdi->ArcActive = false;
        StandAt(0, 0, 0);
        Execute(k.line);
        const auto points = StepToTheEnd();
        ASSERT_FALSE(mdi->ArcActive);
        ASSERT_GT(points.size(), 10u);
        const int second = mdi->Modal.plane == Plane::XZ ? 2 : 1;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double du = points[i][0] - k.centre[0] * 1000, dv = points[i][second] - k.centre[1] * 1000;
            EXPECT_NEAR(std::hypot(du, dv), k.radius * 1000, 1.0) << i;
        }
        EXPECT_EQ(points.back(), k.end);
        EXPECT_EQ(state.Axes[0].Target, k.end[0]);
    }
}

// Messages are processed only once the step's targets are written; a Reset
// meanwhile abandons the step: no speeds, no move set up, no next block.
TEST_F(ArcsTest, AResetDuringTheStepsMessagesAbandonsTheStep) {
    RunningWithQueue({"G17 G02 X10 Y0 I5 J0 F1000", "G01 X20"});
    StandAt(0, 0);
    mdi->DecodeBlock();
    ASSERT_TRUE(mdi->ArcActive);
    AxesAtTargets();
    machine.trace.clear();
    machine.OnProcessMessages = [this] {
        machine.Reset();
        mdi->ArcActive = false;  // as the console's Reset does
    };
    mdi->MotionProgress();
    ASSERT_GE(machine.trace.size(), 3u);
    EXPECT_EQ(machine.trace[0].rfind("targets ", 0), 0u);
    EXPECT_EQ(machine.trace[1], "messages");
    EXPECT_EQ(machine.trace[2], "reset");
    EXPECT_EQ(machine.trace.size(), 3u) << machine.TraceText();
    EXPECT_FALSE(state.MoveActive);
    EXPECT_EQ(mdi->ActiveLine.Text(), "G17 G02 X10 Y0 I5 J0 F1000");
}

// An arc that cannot be cut is refused before anything of it is written:
// no target, end point, speed or tool length, and no arc under way.
TEST_F(ArcsTest, AnArcThatCannotBeCutMovesNothing) {
    struct Case {
        const char* name;
        const char* line;
        const char* message;
        std::function<void(RecordedState&)> setUp;
    };
    const Case cases[] = {
        {"centre on the start point", "G17 G02 X10 Y0 H2", "Arc of radius 0: its centre is its start point", {}},
        {"radius 0 to the start point", "G17 G02 X2 Y0 R0 H2", "Arc of radius 0: its centre is its start point", {}},
        // Within the rounding of the circle, at the start's angle.
        {"end at the start angle", "G17 G03 X2.01 Y0 I-1 H2", "Arc of sweep 0: its end point lies at its start angle",
         {}},
        {"K_Arc 0", "G17 G02 X12 Y0 I5 H2", "Arc step 0: K_Arc or the feed override is not above 0",
         [](RecordedState& s) { s.Params.GeneralParams.K_Arc = 0; }},
        {"K_Arc below 0", "G17 G02 X12 Y0 I5 H2", "Arc step 0: K_Arc or the feed override is not above 0",
         [](RecordedState& s) { s.Params.GeneralParams.K_Arc = -0.000005; }},
        {"override 0", "G17 G02 X12 Y0 I5 H2", "Arc step 0: K_Arc or the feed override is not above 0",
         [](RecordedState& s) { s.CuttingFeedPercent = 0; }},
        // The end point's distance from the centre differs from the start's
        // by more than 0.05 mm, and by more than 0.1 % of the radius.
        {"end far off its circle", "G17 G02 X12 Y0 I3 H2",
         "Arc end off its circle: radius 3 mm at the start, 7 mm at the end; centre from I3 J0"
         " (J0 kept from an earlier line: I, J and K stay in force until a line sets them)",
         {}},
        {"end just outside 0.05 mm", "G17 G02 X12.06 Y0 I5 H2",
         "Arc end off its circle: radius 5 mm at the start, 5.06 mm at the end; centre from I5 J0"
         " (J0 kept from an earlier line: I, J and K stay in force until a line sets them)",
         {}},
        {"end just inside by more than 0.05 mm", "G17 G03 X2 Y9.94 I0 J5 H2",
         "Arc end off its circle: radius 5 mm at the start, 4.94 mm at the end; centre from I0 J5", {}},
        {"end outside 0.1 % of a large radius", "G17 G02 X202.11 Y0 I100 H2",
         "Arc end off its circle: radius 100 mm at the start, 100.11 mm at the end; centre from I100 J0"
         " (J0 kept from an earlier line: I, J and K stay in force until a line sets them)",
         {}},
        {"end off its circle in XZ", "G18 G02 X12 Z0 I3 K0 H2",
         "Arc end off its circle: radius 3 mm at the start, 7 mm at the end; centre from I3 K0", {}},
    };
    state.Params.GeneralParams.ToolLength[2] = 25;
    mdi->Modal.toolLengthSign = ToolLengthSign::Plus;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetMoveDefaults(state);
        if (k.setUp) k.setUp(state);
        StandAt(2, 0);
        for (RecordedAxis& axis : state.Axes) {
            axis.Target = axis.EndTarget = axis.Position;
            axis.Speed = 77;
            axis.OffsetSteps = 0;
        }
        mdi->Icode.SetText("0");
        mdi->Jcode.SetText("0");
        mdi->Hcode.SetText("0");
        mdi->LastH = 0;
        mdi->ArcActive = false;
        state.MoveActive = false;
        machine.trace.clear();
        try {
            Execute(k.line);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), std::string(k.message));
        }
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(state.Axes[n].Target, state.Axes[n].Position) << n;
            EXPECT_EQ(state.Axes[n].EndTarget, state.Axes[n].Position) << n;
            EXPECT_EQ(state.Axes[n].Speed, 77) << n;
            EXPECT_EQ(state.Axes[n].OffsetSteps, 0) << n;
        }
        EXPECT_FALSE(mdi->ArcActive);
        EXPECT_FALSE(state.MoveActive);
        for (const std::string& command : machine.trace)
            EXPECT_EQ(command.rfind("spindle speed shown", 0), 0u) << command;
    }
}

}  // namespace
