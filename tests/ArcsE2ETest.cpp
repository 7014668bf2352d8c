// Arcs and helices against the simulated controller, read from the frames.
// The expectations are the circle's own, written down for each block as
// numbers (centre, radius, sweep and angular step): every target lies on
// the circle, within the sweep, one angular step ahead of where the axes
// stood at the exchange before, with the helix axis and A in proportion to
// the angle turned; the arc passes its midpoint, and its end point is sent
// and reached. Also the hand-over to a line without stopping, HOLD and
// RESET in the middle of an arc, and an arc whose end point is off its
// circle, refused before it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr double kStepsPerMm = 1000;
constexpr double kPi = std::numbers::pi;
// h = 3 for a chord of 8 and a radius of 5: the sweep of the shorter arc.
const double kChord8Radius5Sweep = 2 * std::atan2(4.0, 3.0);

// An arc from the origin, as a program block gives it, and its circle.
struct ArcBlock {
    const char* name;
    const char* program;
    int plane;         // 1 G17 (X, Y), 2 G18 (X, Z), 3 G19 (Y, Z)
    double direction;  // +1: turning from the plane's first axis toward its second
    double end[4];     // mm: X Y Z A
    double centre[2];  // mm, in the plane's first and second axis
    double radius;     // mm
    double sweep;      // rad
    double step;       // rad: the angle by which each point leads the axes
    const char* status;  // the status line after the run
};

// Where the points of an arc must lie, from its circle alone.
class ArcCircle {
public:
    explicit ArcCircle(const ArcBlock& k) : k_(k) {
        const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
        first_ = axes[k.plane - 1][0];
        second_ = axes[k.plane - 1][1];
        normal_ = axes[k.plane - 1][2];
        startAngle_ = AngleOf(0, 0);
    }

    // In steps, of every axis.
    std::vector<int32_t> EndSteps() const {
        std::vector<int32_t> steps(4);
        for (int n = 0; n < 4; ++n) steps[n] = static_cast<int32_t>(std::lround(k_.end[n] * kStepsPerMm));
        return steps;
    }
    bool IsEnd(const int32_t steps[4]) const { return std::equal(steps, steps + 4, EndSteps().begin()); }

    // How far a point (steps) lies off the circle, in steps.
    double StepsOffTheCircle(const int32_t steps[4]) const {
        return std::fabs(std::hypot(steps[first_] - k_.centre[0] * kStepsPerMm,
                                    steps[second_] - k_.centre[1] * kStepsPerMm) -
                         k_.radius * kStepsPerMm);
    }
    // The angle a point (steps) has turned from the start, in the arc's
    // direction: 0 to 2 pi.
    double Turned(const int32_t steps[4]) const {
        return Wrap((AngleOf(steps[first_] / kStepsPerMm, steps[second_] / kStepsPerMm) - startAngle_) *
                    k_.direction);
    }
    // The angle from `from` to `to` in the arc's direction, -pi to pi.
    double Lead(const int32_t from[4], const int32_t to[4]) const {
        const double lead = Wrap(Turned(to) - Turned(from));
        return lead > kPi ? lead - 2 * kPi : lead;
    }
    // The normal axis and A at an angle turned, in steps.
    double NormalAt(double turned) const { return k_.end[normal_] * kStepsPerMm * turned / k_.sweep; }
    double AAt(double turned) const { return k_.end[3] * kStepsPerMm * turned / k_.sweep; }
    int Normal() const { return normal_; }
    // The point half way along the arc, in steps of the plane's two axes.
    std::array<double, 2> Midpoint() const {
        const double angle = startAngle_ + k_.direction * k_.sweep / 2;
        return {(k_.centre[0] + k_.radius * std::cos(angle)) * kStepsPerMm,
                (k_.centre[1] + k_.radius * std::sin(angle)) * kStepsPerMm};
    }
    double StepsFrom(const std::array<double, 2>& point, const int32_t steps[4]) const {
        return std::hypot(steps[first_] - point[0], steps[second_] - point[1]);
    }
    const ArcBlock& Block() const { return k_; }

private:
    static double Wrap(double a) {
        a = std::fmod(a, 2 * kPi);
        return a < 0 ? a + 2 * kPi : a;
    }
    double AngleOf(double u, double v) const { return Wrap(std::atan2(v - k_.centre[1], u - k_.centre[0])); }

    ArcBlock k_;
    int first_, second_, normal_;
    double startAngle_;
};

class Arcs : public ProgramMachine {
protected:
    // Checks the targets from exchange `from` on as points of the arc, each
    // from the positions of the exchange before, until a target that is the
    // arc's end point or no point of its circle (the next block's); returns
    // the index of that exchange.
    size_t ExpectArcTargets(const std::vector<Exchange>& run, size_t from, const ArcCircle& arc, int* checked) {
        const ArcBlock& k = arc.Block();
        for (size_t i = std::max<size_t>(from, 1); i < run.size(); ++i) {
            const int32_t* target = run[i].chipTarget;
            if (arc.IsEnd(target) || arc.StepsOffTheCircle(target) > 1) return i;
            const double turned = arc.Turned(target);
            EXPECT_LE(turned, k.sweep + 1e-6) << "exchange " << i << ": past the arc's end";
            // A point rounded to whole steps shows its angle to 0.2 mrad.
            EXPECT_NEAR(arc.Lead(run[i - 1].chipPosition, target), k.step, 5e-4) << "exchange " << i;
            EXPECT_NEAR(target[arc.Normal()], arc.NormalAt(turned), 1.5) << "exchange " << i;
            EXPECT_NEAR(target[3], arc.AAt(turned), 1.5) << "exchange " << i;
            ++*checked;
            if (HasFailure()) return i;
        }
        ADD_FAILURE() << "the arc did not end";
        return run.size();
    }

    // The first exchange whose target differs from the origin.
    static size_t FirstMove(const std::vector<Exchange>& run) {
        size_t i = 0;
        while (i < run.size() && std::all_of(run[i].chipTarget, run[i].chipTarget + 4, [](int32_t t) { return t == 0; }))
            ++i;
        return i;
    }

    // How near the targets from `from` to `to` come to a point of the plane.
    static double NearestApproach(const std::vector<Exchange>& run, size_t from, size_t to, const ArcCircle& arc,
                                  const std::array<double, 2>& point) {
        double nearest = std::numeric_limits<double>::infinity();
        for (size_t i = from; i < to && i < run.size(); ++i)
            nearest = std::min(nearest, arc.StepsFrom(point, run[i].chipTarget));
        return nearest;
    }
};

class ArcBlocks : public Arcs, public ::testing::WithParamInterface<ArcBlock> {};

TEST_P(ArcBlocks, EveryTargetIsTheCirclesPointOneStepAheadAndTheEndIsReached) {
    const ArcBlock& k = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(5));
    const std::vector<Exchange> run = Exchanges();
    const ArcCircle arc(k);
    int checked = 0;
    const size_t from = FirstMove(run);
    const size_t last = ExpectArcTargets(run, from, arc, &checked);
    EXPECT_GT(checked, 20);
    ASSERT_LT(last, run.size());
    EXPECT_TRUE(arc.IsEnd(run[last].chipTarget)) << "exchange " << last << " leaves the circle short of its end";
    // Within one lead of the point half way round: the arc went the right
    // way round, and as far as it should.
    EXPECT_LE(NearestApproach(run, from, last, arc, arc.Midpoint()), k.radius * k.step * kStepsPerMm);
    const std::vector<int32_t> end = arc.EndSteps();
    for (int n = 0; n < 4; ++n) EXPECT_EQ(model.Chip(n).Physical(), end[n]) << n;
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_TRUE(dialogs.shown.empty());
}

// F600 leads by 0.3 mm, F900 by 0.45 mm (K_Arc 0.000005 x F x 100 %); on a
// radius of 4 mm F2000 would lead by 1 mm, 0.25 rad, but the step is capped
// at 0.25 x sqrt(1 / 4) = 0.125 rad.
INSTANTIATE_TEST_SUITE_P(
    Planes, ArcBlocks,
    ::testing::Values(
        ArcBlock{"G02ByCentreInXY", "G17 G02 X10 Y0 I5 J0 F600\r\n", 1, -1, {10, 0, 0, 0}, {5, 0}, 5, kPi, 0.06,
                 "Reset"},
        ArcBlock{"G03ByRadiusInXY", "G17 G03 X8 Y0 R5 F600\r\n", 1, +1, {8, 0, 0, 0}, {4, 3}, 5,
                 kChord8Radius5Sweep, 0.06, "Reset"},
        ArcBlock{"G02ByCentreInXZ", "G18 G02 X10 Z0 I5 K0 F600\r\n", 2, +1, {10, 0, 0, 0}, {5, 0}, 5, kPi, 0.06,
                 "Reset"},
        ArcBlock{"G03ByRadiusInXZ", "G18 G03 X8 Z0 R5 F600\r\n", 2, -1, {8, 0, 0, 0}, {4, -3}, 5,
                 kChord8Radius5Sweep, 0.06, "Reset"},
        ArcBlock{"G02ByRadiusInYZ", "G19 G02 Y8 Z0 R5 F600\r\n", 3, -1, {0, 8, 0, 0}, {4, -3}, 5,
                 kChord8Radius5Sweep, 0.06, "Reset"},
        ArcBlock{"G03ByCentreInYZ", "G19 G03 Y10 Z0 J5 K0 F600\r\n", 3, +1, {0, 10, 0, 0}, {5, 0}, 5, kPi, 0.06,
                 "Reset"},
        ArcBlock{"FullCircle", "G17 G02 X0 Y0 I5 J0 F900\r\n", 1, -1, {0, 0, 0, 0}, {5, 0}, 5, 2 * kPi, 0.09,
                 "Reset"},
        ArcBlock{"HelixWithZ", "G17 G03 X10 Y0 Z-4 I5 J0 F600\r\n", 1, +1, {10, 0, -4, 0}, {5, 0}, 5, kPi, 0.06,
                 "Reset"},
        ArcBlock{"HelixWithA", "G17 G02 X10 Y0 A9 I5 J0 F600\r\n", 1, -1, {10, 0, 0, 9}, {5, 0}, 5, kPi, 0.06,
                 "Reset"},
        // 0.04 mm off the circle: cut on the start's circle, the last step
        // on the end point.
        ArcBlock{"EndWithinTheRoundingOfItsCircle", "G17 G02 X10.04 Y0 I5 J0 F600\r\n", 1, -1, {10.04, 0, 0, 0},
                 {5, 0}, 5, kPi, 0.06, "Reset"},
        ArcBlock{"RadiusTooShort", "G17 G02 X10 Y0 R2 F600\r\n", 1, -1, {10, 0, 0, 0}, {5, 0}, 5, kPi, 0.06,
                 "Radius 2 too short, min R calculated to fit"},
        ArcBlock{"CappedStepOnASmallCircle", "G17 G02 X0 Y0 I4 J0 F2000\r\n", 1, -1, {0, 0, 0, 0}, {4, 0}, 4,
                 2 * kPi, 0.125, "Reset"},
        // A centre word of the plane and no axis word: the full circle from
        // where the axes stand, in each plane; a centre word left out stands
        // at its value from before (0 after the Reset that starts the run).
        ArcBlock{"FullCircleWithoutAxisWordsInXY", "G17 G02 I5 J0 F900\r\n", 1, -1, {0, 0, 0, 0}, {5, 0}, 5,
                 2 * kPi, 0.09, "Reset"},
        ArcBlock{"FullCircleWithoutAxisWordsInXZ", "G18 G03 I5 K0 F900\r\n", 2, -1, {0, 0, 0, 0}, {5, 0}, 5,
                 2 * kPi, 0.09, "Reset"},
        ArcBlock{"FullCircleWithoutAxisWordsInYZ", "G19 G02 K-5 F900\r\n", 3, -1, {0, 0, 0, 0}, {0, -5}, 5,
                 2 * kPi, 0.09, "Reset"},
        ArcBlock{"FullCircleOnALineOfItsOwnAfterTheMode", "G17 G03 F900\r\nI-5\r\n", 1, +1, {0, 0, 0, 0},
                 {-5, 0}, 5, 2 * kPi, 0.09, "Reset"}),
    CaseName{});

// From the origin about (3, 0), ending at X10: the start is 3 mm from the
// centre, the end 7 mm. The block is refused before any of its targets is
// sent: no exchange carries a target other than the origin, the run ends
// held, with the one message.
TEST_F(Arcs, AnArcWhoseEndIsOffItsCircleMovesNothing) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I3 J0 F600\r\nG00 X20\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_TRUE(HoldSent());
    EXPECT_FALSE(c.Run.ProgramRunning());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string named =
        "Line 1 \"G17 G02 X10 Y0 I3 J0 F600\": Arc end off its circle: radius 3 mm at the start, 7 mm at the end; "
        "centre from I3 J0";
    EXPECT_EQ(dialogs.shown.back().text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    for (const Exchange& e : Exchanges())
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(e.chipTarget[n], 0) << n;
            EXPECT_EQ(e.chipPosition[n], 0) << n;
        }
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), "G17 G02 X10 Y0 I3 J0 F600");
}

// "G02 I5 J-1" where the axes stand is "G02 X<there> Y<there> I5 J-1": the
// two programs send the same frames, exchange for exchange, the block
// before, the circle and the line after it alike.
struct CircleAfter {
    const char* name;
    const char* withoutAxisWords;
    const char* withAxisWords;
};

class FullCircleWithoutAxisWords : public Arcs, public ::testing::WithParamInterface<CircleAfter> {};

TEST_P(FullCircleWithoutAxisWords, SendsTheFramesOfTheBlockWithTheAxesWhereTheyStand) {
    const CircleAfter& k = GetParam();
    std::vector<Exchange> runs[2];
    TControl_Unit& c = StartConnected();
    for (int n = 0; n < 2; ++n) {
        Open(c, n == 0 ? k.withoutAxisWords : k.withAxisWords);
        ASSERT_TRUE(RunToTheEnd(c)) << n;
        runs[n] = Exchanges();
        ASSERT_EQ(model.Chip(0).Physical(), 20000) << n;
        c.Reset_button.Click();
        ASSERT_TRUE(PumpUntil([&] { return !c.Run.ResetRunning(); }, 20000));
        // Back to the origin for the second run.
        Open(c, "G00 X0 Y0\r\n");
        ASSERT_TRUE(RunToTheEnd(c));
    }
    const ArcBlock circle{"", "", 1, -1, {3, 2, 0, 0}, {8, 1}, std::hypot(5.0, 1.0), 2 * kPi, 0.09, ""};
    const ArcCircle arc(circle);
    size_t onTheCircle = 0;
    for (const Exchange& e : runs[0]) {
        if (arc.StepsOffTheCircle(e.chipTarget) <= 1 && !arc.IsEnd(e.chipTarget)) ++onTheCircle;
    }
    EXPECT_GT(onTheCircle, 50u) << "no full circle was cut";
    // From the first target off the origin until the axes stand at the
    // line's end: the waits before and after the motion take as many
    // exchanges as the event loop gives them.
    std::vector<Exchange> motions[2];
    for (int n = 0; n < 2; ++n) {
        const std::vector<Exchange>& run = runs[n];
        for (size_t i = FirstMove(run); i < run.size(); ++i) {
            motions[n].push_back(run[i]);
            if (run[i].chipPosition[0] == 20000 && run[i].chipPosition[1] == 2000) break;
        }
    }
    ASSERT_EQ(motions[0].size(), motions[1].size());
    for (size_t i = 0; i < motions[0].size(); ++i) {
        const Exchange& a = motions[0][i];
        const Exchange& b = motions[1][i];
        ASSERT_TRUE(std::equal(a.chipTarget, a.chipTarget + 4, b.chipTarget) &&
                    std::equal(a.speed, a.speed + 4, b.speed) && a.outputs == b.outputs &&
                    std::equal(a.chipPosition, a.chipPosition + 4, b.chipPosition))
            << "exchange " << i;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// The block before the circle reads the circle's line ahead for its corner
// and hand-over: a rapid, a followed line, and a line with an M word between.
INSTANTIATE_TEST_SUITE_P(
    Blocks, FullCircleWithoutAxisWords,
    ::testing::Values(CircleAfter{"AfterARapid", "G00 X3 Y2\r\nG02 I5 J-1 F900\r\nG01 X20\r\n",
                                  "G00 X3 Y2\r\nG02 X3 Y2 I5 J-1 F900\r\nG01 X20\r\n"},
                      CircleAfter{"AfterAFollowedLine", "G01 X3 Y2 F900\r\nG02 I5 J-1\r\nG01 X20\r\n",
                                  "G01 X3 Y2 F900\r\nG02 X3 Y2 I5 J-1\r\nG01 X20\r\n"},
                      CircleAfter{"AfterAnMLine", "G01 X3 Y2 F900\r\nM8\r\nG02 I5 J-1\r\nG01 X20 M9\r\n",
                                  "G01 X3 Y2 F900\r\nM8\r\nG02 X3 Y2 I5 J-1\r\nG01 X20 M9\r\n"}),
    CaseName{});

// Under G02, lines of F, S, M or T words, a comment, an empty line and a
// centre word of another plane start no arc: after the half circle no
// target leaves its end point, while the M8 acts.
TEST_F(Arcs, LinesWithoutAxisOrCentreWordsOfThePlaneStartNoArc) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I5 J0 F600\r\nF500\r\nS1000\r\nM8\r\nT2\r\n(ONLY A COMMENT)\r\n\r\nK5\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    const std::vector<Exchange> run = Exchanges();
    size_t end = 0;
    while (end < run.size() && !(run[end].chipTarget[0] == 10000 && run[end].chipTarget[1] == 0)) ++end;
    ASSERT_LT(end, run.size()) << "the half circle did not end";
    for (size_t i = end; i < run.size(); ++i)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(run[i].chipTarget[n], n == 0 ? 10000 : 0) << "exchange " << i;
    EXPECT_EQ(model.Chip(0).Physical(), 10000);
    EXPECT_EQ(model.Chip(1).Physical(), 0);
    EXPECT_TRUE(run.back().outputs & 0x04);  // the M8
    EXPECT_TRUE(dialogs.shown.empty());
}

const ArcBlock kHalfCircle{"HalfCircle", "", 1, -1, {10, 0, 0, 0}, {5, 0}, 5, kPi, 0.06, "Reset"};

// The line after the arc starts in the exchange after the arc's last step,
// while the axes are still on their way to the arc's end: that exchange
// already carries a point of the line, and the axes do not stop there.
TEST_F(Arcs, AnArcHandsOverToTheNextLineWithoutStopping) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I5 J0 F600\r\nG01 X20\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    const std::vector<Exchange> run = Exchanges();
    const ArcCircle arc(kHalfCircle);
    int checked = 0;
    const size_t from = FirstMove(run);
    const size_t handOver = ExpectArcTargets(run, from, arc, &checked);
    ASSERT_LT(handOver, run.size());
    EXPECT_GT(run[handOver].chipTarget[0], 10000);
    EXPECT_LE(run[handOver].chipTarget[0], 20000);
    EXPECT_EQ(run[handOver].chipTarget[1], 0);
    EXPECT_LT(run[handOver - 1].chipPosition[0], 10000);
    EXPECT_GT(run[handOver - 1].chipPosition[1], 0);
    // 20 exchanges of 0.15 mm: well into the line, short of its end.
    ASSERT_LT(handOver + 20, run.size());
    for (size_t i = from + 1; i <= handOver + 20; ++i) {
        const bool moved = run[i].chipPosition[0] != run[i - 1].chipPosition[0] ||
                           run[i].chipPosition[1] != run[i - 1].chipPosition[1];
        EXPECT_TRUE(moved) << "standing at exchange " << i;
    }
    EXPECT_EQ(model.Chip(0).Physical(), 20000);
    EXPECT_EQ(model.Chip(1).Physical(), 0);
}

// HOLD half way round: the stop frames go out and every axis is sent its
// own position; RUN goes on along the circle from where the axes stand.
TEST_F(Arcs, HoldStopsTheArcAndRunGoesOnAlongTheCircle) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I5 J0 F600\r\n");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return VRunMDI->ArcActive && c.Axes[0].Position > 4000; }, 20000));
    c.Button14.Click();
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_TRUE(HoldSent());
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_TRUE(VRunMDI->ArcActive);
    const std::vector<Exchange> held = Exchanges(*RecordAfterHold());
    ASSERT_GE(held.size(), 20u);
    for (const Exchange& e : held)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(e.chipTarget[n], held.front().chipPosition[n]) << n;
    EXPECT_LT(held.front().chipPosition[0], 10000);

    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    const std::vector<Exchange> resumed = Exchanges();
    const ArcCircle arc(kHalfCircle);
    int checked = 0;
    size_t from = 0;
    while (from < resumed.size() && resumed[from].chipTarget[0] == held.front().chipPosition[0]) ++from;
    ExpectArcTargets(resumed, from, arc, &checked);
    EXPECT_GT(checked, 5);
    EXPECT_EQ(model.Chip(0).Physical(), 10000);
    EXPECT_EQ(model.Chip(1).Physical(), 0);
}

// RESET half way round: the arc ends there; once the Reset is over no
// exchange carries a point of the arc, and the axes stand where they were.
TEST_F(Arcs, ResetEndsTheArcWhereTheAxesStand) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I5 J0 F600\r\n");
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return VRunMDI->ArcActive && c.Axes[0].Position > 4000; }, 20000));
    c.Reset_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ResetRunning() && !c.Run.ProgramRunning(); }, 20000));
    EXPECT_FALSE(VRunMDI->ArcActive);
    model.Log().Clear();
    ASSERT_TRUE(MoreExchanges(30));
    const std::vector<Exchange> after = Exchanges();
    ASSERT_FALSE(after.empty());
    for (const Exchange& e : after)
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(e.chipTarget[n], after.front().chipPosition[n]) << n;
            EXPECT_EQ(e.chipPosition[n], after.front().chipPosition[n]) << n;
        }
    EXPECT_LT(after.front().chipPosition[0], 10000);
    EXPECT_GT(after.front().chipPosition[1], 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
