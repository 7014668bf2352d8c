// Arcs and helices against the simulated controller, read from the frames:
// every target of an arc is the point of its circle one angular step ahead
// of where the axes stood at the exchange before, worked out here from the
// circle's geometry (the centre from I, J, K or R, pi taken as 3.14159 for
// radius centres and sweeps, the step K_Arc x F x override / radius, at most
// 0.25 x sqrt(1 / radius)); the end point is sent and reached. Also the hand-
// over to a line without stopping, HOLD and RESET in the middle of an arc,
// and an arc whose end point is off its circle, refused before it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramMachine.h"

namespace {

constexpr double kStepsPerMm = 1000;
constexpr double kArcPi = 3.14159;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kKArc = 0.000005;  // the parameter's default

double Wrap(double a) {
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

double Angle(double du, double dv) { return Wrap(std::atan2(dv, du)); }

// An arc from the origin, as a program block gives it.
struct ArcBlock {
    const char* name;
    const char* program;
    int plane;          // 1 G17, 2 G18, 3 G19
    bool g02;
    double end[4];      // mm: X Y Z A
    double offset[2];   // I, J or K of the plane's two axes (mm), or ...
    double radius;      // ... R when not 0
    double feed;        // mm/min
    const char* status;  // the status line after the run
};

void PrintTo(const ArcBlock& k, std::ostream* out) { *out << k.name; }

// The arc's circle and its stepping, from the block alone.
class ArcModel {
public:
    explicit ArcModel(const ArcBlock& k) {
        const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
        first_ = axes[k.plane - 1][0];
        second_ = axes[k.plane - 1][1];
        normal_ = axes[k.plane - 1][2];
        const double g02Direction[3] = {-1, +1, -1};
        direction_ = k.g02 ? g02Direction[k.plane - 1] : -g02Direction[k.plane - 1];
        for (int n = 0; n < 4; ++n) end_[n] = k.end[n];
        const double eu = end_[first_], ev = end_[second_];
        if (k.radius != 0) {
            const double chord = std::hypot(eu, ev);
            const double h = std::sqrt(std::max(0.0, k.radius * k.radius - chord * chord / 4));
            const double toCentre = Angle(eu, ev) + direction_ * kArcPi / 2;
            cu_ = eu / 2 + h * std::cos(toCentre);
            cv_ = ev / 2 + h * std::sin(toCentre);
        } else {
            cu_ = k.offset[0];
            cv_ = k.offset[1];
        }
        radius_ = std::hypot(cu_, cv_);
        step_ = std::min(100 * kKArc * k.feed / radius_, 0.25 * std::sqrt(1 / radius_));
        endAngle_ = Angle(eu - cu_, ev - cv_);
        const double startAngle = Angle(-cu_, -cv_);
        sweep_ = (endAngle_ - startAngle) * direction_;
        if (sweep_ > 2 * kArcPi) sweep_ -= 2 * kArcPi;
        if (sweep_ < 0) sweep_ += 2 * kArcPi;
        fullCircle_ = eu == 0 && ev == 0;
        if (fullCircle_) sweep_ = 2 * kArcPi;
    }

    // The target (steps) that the axes standing at `position` (steps) get
    // next; `last` tells that it is the arc's end point.
    std::vector<int32_t> NextTarget(const int32_t position[4], bool& last) {
        const double u = position[first_] / kStepsPerMm, v = position[second_] / kStepsPerMm;
        double theta = Wrap(Angle(u - cu_, v - cv_) + direction_ * step_);
        double remaining = std::fabs(Wrap((endAngle_ - theta) * direction_));
        const double apart = std::fabs(theta - endAngle_);
        last = !fullCircle_ && std::min(apart, kTwoPi - apart) < step_;
        if (last) {
            theta = endAngle_;
            remaining = 0;
        }
        if (fullCircle_ && remaining > kTwoPi / 4 && remaining < 3 * kTwoPi / 4) fullCircle_ = false;
        if (fullCircle_ && remaining < kTwoPi / 4) remaining += kTwoPi;
        double point[4];
        point[first_] = cu_ + radius_ * std::cos(theta);
        point[second_] = cv_ + radius_ * std::sin(theta);
        point[normal_] = end_[normal_] * (1 - remaining / sweep_);
        point[3] = end_[3] * (1 - remaining / sweep_);
        std::vector<int32_t> steps(4);
        for (int n = 0; n < 4; ++n) steps[n] = static_cast<int32_t>(std::lround(point[n] * kStepsPerMm));
        return steps;
    }

    std::vector<int32_t> EndSteps() const {
        std::vector<int32_t> steps(4);
        for (int n = 0; n < 4; ++n) steps[n] = static_cast<int32_t>(std::lround(end_[n] * kStepsPerMm));
        return steps;
    }

private:
    int first_, second_, normal_;
    double direction_;
    double end_[4];
    double cu_, cv_, radius_, step_, endAngle_, sweep_;
    bool fullCircle_;
};

class Arcs : public ProgramMachine {
protected:
    // Checks the arc's targets from exchange `from` on against the model,
    // each from the positions of the exchange before, until the model's last
    // step; returns the index of the exchange that carried it (or should have).
    size_t ExpectArcTargets(const std::vector<Exchange>& run, size_t from, ArcModel& model, int* checked) {
        for (size_t i = std::max<size_t>(from, 1); i < run.size(); ++i) {
            bool last = false;
            const std::vector<int32_t> expected = model.NextTarget(run[i - 1].chipPosition, last);
            if (last) return i;
            for (int n = 0; n < 4; ++n)
                EXPECT_NEAR(run[i].chipTarget[n], expected[n], 1) << "exchange " << i << " axis " << n;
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
};

class ArcBlocks : public Arcs, public ::testing::WithParamInterface<ArcBlock> {};

TEST_P(ArcBlocks, EveryTargetIsTheCirclesPointOneStepAheadAndTheEndIsReached) {
    const ArcBlock& k = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(5));
    const std::vector<Exchange> run = Exchanges();
    ArcModel arc(k);
    int checked = 0;
    const size_t last = ExpectArcTargets(run, FirstMove(run), arc, &checked);
    EXPECT_GT(checked, 20);
    ASSERT_LT(last, run.size());
    const std::vector<int32_t> end = arc.EndSteps();
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(run[last].chipTarget[n], end[n]) << n;
        EXPECT_EQ(model.Chip(n).Physical(), end[n]) << n;
    }
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Planes, ArcBlocks,
    ::testing::Values(
        ArcBlock{"G02ByCentreInXY", "G17 G02 X10 Y0 I5 J0 F600\r\n", 1, true, {10, 0, 0, 0}, {5, 0}, 0, 600, "Reset"},
        ArcBlock{"G03ByRadiusInXY", "G17 G03 X8 Y0 R5 F600\r\n", 1, false, {8, 0, 0, 0}, {}, 5, 600, "Reset"},
        ArcBlock{"G02ByCentreInXZ", "G18 G02 X10 Z0 I5 K0 F600\r\n", 2, true, {10, 0, 0, 0}, {5, 0}, 0, 600, "Reset"},
        ArcBlock{"G03ByRadiusInXZ", "G18 G03 X8 Z0 R5 F600\r\n", 2, false, {8, 0, 0, 0}, {}, 5, 600, "Reset"},
        ArcBlock{"G02ByRadiusInYZ", "G19 G02 Y8 Z0 R5 F600\r\n", 3, true, {0, 8, 0, 0}, {}, 5, 600, "Reset"},
        ArcBlock{"G03ByCentreInYZ", "G19 G03 Y10 Z0 J5 K0 F600\r\n", 3, false, {0, 10, 0, 0}, {5, 0}, 0, 600, "Reset"},
        ArcBlock{"FullCircle", "G17 G02 X0 Y0 I5 J0 F900\r\n", 1, true, {0, 0, 0, 0}, {5, 0}, 0, 900, "Reset"},
        ArcBlock{"HelixWithZ", "G17 G03 X10 Y0 Z-4 I5 J0 F600\r\n", 1, false, {10, 0, -4, 0}, {5, 0}, 0, 600, "Reset"},
        ArcBlock{"HelixWithA", "G17 G02 X10 Y0 A9 I5 J0 F600\r\n", 1, true, {10, 0, 0, 9}, {5, 0}, 0, 600, "Reset"},
        // 0.04 mm off the circle: cut on the start's circle, the last step
        // on the end point.
        ArcBlock{"EndWithinTheRoundingOfItsCircle", "G17 G02 X10.04 Y0 I5 J0 F600\r\n", 1, true, {10.04, 0, 0, 0},
                 {5, 0}, 0, 600, "Reset"},
        ArcBlock{"RadiusTooShort", "G17 G02 X10 Y0 R2 F600\r\n", 1, true, {10, 0, 0, 0}, {}, 2, 600,
                 "Radius 2 too short, min R calculated to fit"}),
    [](const ::testing::TestParamInfo<ArcBlock>& info) { return std::string(info.param.name); });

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
    EXPECT_FALSE(c.ProgramRunning);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "Arc end off its circle: radius 3 mm at the start, 7 mm at the end");
    for (const Exchange& e : Exchanges())
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(e.chipTarget[n], 0) << n;
            EXPECT_EQ(e.chipPosition[n], 0) << n;
        }
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), "G17 G02 X10 Y0 I3 J0 F600");
}

const ArcBlock kHalfCircle{"HalfCircle", "", 1, true, {10, 0, 0, 0}, {5, 0}, 0, 600, "Reset"};

// The line after the arc starts in the exchange after the arc's last step,
// while the axes are still on their way to the arc's end: that exchange
// already carries a point of the line, and the axes do not stop there.
TEST_F(Arcs, AnArcHandsOverToTheNextLineWithoutStopping) {
    TControl_Unit& c = StartConnected();
    Open(c, "G17 G02 X10 Y0 I5 J0 F600\r\nG01 X20\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    const std::vector<Exchange> run = Exchanges();
    ArcModel arc(kHalfCircle);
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
    EXPECT_TRUE(c.ProgramRunning);
    EXPECT_TRUE(VRunMDI->ArcActive);
    const std::vector<Exchange> held = Exchanges(*RecordAfterHold());
    ASSERT_GE(held.size(), 20u);
    for (const Exchange& e : held)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(e.chipTarget[n], held.front().chipPosition[n]) << n;
    EXPECT_LT(held.front().chipPosition[0], 10000);

    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.ProgramRunning; }, 30000));
    const std::vector<Exchange> resumed = Exchanges();
    ArcModel arc(kHalfCircle);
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
    ASSERT_TRUE(PumpUntil([&] { return !c.ResetRunning && !c.ProgramRunning; }, 20000));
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
