// The probe panel's cycles against the simulated controller, with solids
// placed where the probe meets them, read from the frames on the line: the
// single-side touches and Z (fast to the surface, back off, slow again, the
// probe left at the second touch), the bore and boss centres, a probing move
// that touches nothing, and a Reset or a HOLD in the middle of a cycle.
//
// The console stands where its last move ended (its end point is where the
// axes are) when each cycle starts, so every probing move must set its own
// end point to be seen running at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "Offsets.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;

sim::Solid Box(long double x1, long double x2, long double y1, long double y2, long double z1, long double z2) {
    sim::Solid box;
    box.kind = sim::SolidKind::Box;
    box.x1 = x1, box.x2 = x2, box.y1 = y1, box.y2 = y2, box.z1 = z1, box.z2 = z2;
    return box;
}

class ProbeCycles : public ProgramMachine {
protected:
    TControl_Unit& StartProbing(const std::string& everyAxis = {}) {
        TControl_Unit& c = StartConnected({}, "1000", everyAxis);
        Offsets->SensorCheck.SetChecked(true);
        model.Log().Clear();
        return c;
    }

    // WhenThen, noting the log's length once the action has been handled.
    void ActWhen(std::function<bool()> condition, std::function<void()> action) {
        WhenThen(std::move(condition), [this, action = std::move(action)] {
            action();
            actedAtRecord = model.Log().Records().size();
        });
    }

    // The targets sent to one axis, in order, repeats dropped, from `fromRecord` on.
    std::vector<int32_t> TargetsFrom(int axis, size_t fromRecord) {
        std::vector<int32_t> targets;
        for (const Exchange& e : Exchanges(fromRecord))
            if (targets.empty() || targets.back() != e.chipTarget[axis]) targets.push_back(e.chipTarget[axis]);
        return targets;
    }

    // The speed word sent with the first exchange that carries `target`.
    int32_t SpeedWith(int axis, int32_t target) {
        for (const Exchange& e : Exchanges())
            if (e.chipTarget[axis] == target) return e.speed[axis];
        return 0;
    }

    // How often the axis was sent to `target` afresh.
    int TimesSentTo(int axis, int32_t target) {
        int times = 0;
        int32_t before = 0;
        for (const Exchange& e : Exchanges()) {
            if (e.chipTarget[axis] == target && before != target) ++times;
            before = e.chipTarget[axis];
        }
        return times;
    }

    // The panel is back, the cycle has ended and no error was shown.
    void ExpectIdle(const TControl_Unit& c) {
        EXPECT_EQ(Offsets->SensorProgress.Caption(), "Iddle");
        EXPECT_TRUE(Offsets->PositiveX.Visible());
        EXPECT_TRUE(Offsets->Feed.Visible());
        EXPECT_FALSE(c.Run.PositioningWaited());
        EXPECT_TRUE(dialogs.shown.empty());
    }

    size_t actedAtRecord = 0;
};

struct SideTouchCase {
    const char* name;
    TButton TOffsets::*button;
    int axis;
    sim::Solid solid;
    std::string everyAxis;  // inch: Convert
    std::string feed;
    // The probed axis's targets: the fast probing move, the back-off, the
    // slow probing move and the second touch.
    std::vector<int32_t> targets;
    int32_t fastWord, slowWord;
    double touchUnits;  // the touch point in program units
};


class SingleSideTouch : public ProbeCycles, public ::testing::WithParamInterface<SideTouchCase> {};

// Fast 600 mm toward the edge, stopped there; back 1 mm (program units are
// taken back to millimetres); slow toward it again from there; the probe
// stays at the second touch. The other axes never leave the start.
TEST_P(SingleSideTouch, FindsTheEdgeFastThenSlowFromOneMillimetreAndStaysThere) {
    const SideTouchCase& k = GetParam();
    model.AddSolid(k.solid);
    TControl_Unit& c = StartProbing(k.everyAxis);
    Offsets->Feed.SetText(k.feed);
    (Offsets->*k.button).Click();

    ExpectIdle(c);
    EXPECT_EQ(c.Edit1.Text().find("No touch"), std::string::npos) << c.Edit1.Text();
    EXPECT_EQ(DistinctTargets(k.axis), k.targets);
    EXPECT_EQ(SpeedWith(k.axis, k.targets[0]), k.fastWord);
    EXPECT_EQ(SpeedWith(k.axis, k.targets[2]), k.slowWord);
    EXPECT_EQ(model.Chip(k.axis).Physical(), k.targets.back());
    for (int n = 0; n < 4; ++n) {
        if (n == k.axis) continue;
        EXPECT_EQ(DistinctTargets(n), (std::vector<int32_t>{0})) << n;
    }
    EXPECT_DOUBLE_EQ(Offsets->CycleTouchPoint[k.axis], k.touchUnits);
}

const std::string kInch = "Convert=25.4\r\n";

INSTANTIATE_TEST_SUITE_P(
    Sides, SingleSideTouch,
    ::testing::Values(
        SideTouchCase{"XPlus", &TOffsets::PositiveX, kX, Box(25, 40, -10, 10, -10, 10), "", "500",
                      {600000, 24000, 624000, 25000}, 150000, 15000, 25},
        SideTouchCase{"XMinus", &TOffsets::NegativeX, kX, Box(-40, -25, -10, 10, -10, 10), "", "500",
                      {-600000, -24000, -624000, -25000}, 150000, 15000, -25},
        SideTouchCase{"YPlus", &TOffsets::PositiveY, kY, Box(-10, 10, 12.5, 40, -10, 10), "", "500",
                      {600000, 11500, 611500, 12500}, 150000, 15000, 12.5},
        SideTouchCase{"YMinus", &TOffsets::NegativeY, kY, Box(-10, 10, -40, -7, -10, 10), "", "500",
                      {-600000, -6000, -606000, -7000}, 150000, 15000, -7},
        // Feed 20 in/min: 508 mm/min fast, 50.8 rounded to 51 slow; the
        // touch at 2 in is 50.8 mm, and the back-off 1 mm below it.
        SideTouchCase{"YPlusInInches", &TOffsets::PositiveY, kY, Box(-10, 10, 50.8, 80, -10, 10), kInch, "20",
                      {600000, 49800, 649800, 50800}, 152400, 15300, 2}),
    CaseName{});

// Fast 300 mm down to the surface, up to 2 mm above it, slow down again at a
// twentieth of the feed; the probe stays on the surface.
TEST_F(ProbeCycles, TheZTouchFindsTheSurfaceFastThenSlowFromTwoMillimetresAbove) {
    sim::Solid flat;
    flat.kind = sim::SolidKind::FlatSurface;
    flat.top = -40;
    model.AddSolid(flat);
    TControl_Unit& c = StartProbing();
    Offsets->NegativeZ.Click();

    ExpectIdle(c);
    const std::vector<int32_t> z = DistinctTargets(kZ);
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(z[0], -300000);
    EXPECT_EQ(SpeedWith(kZ, -300000), 150000);
    EXPECT_EQ(z[1], -38000);
    // The rise ends within the move-end test's 2 steps of its end point, and
    // the slow plunge goes 300 mm below where it ended.
    const int32_t slowPlunge = z[z.size() - 2];
    EXPECT_LE(std::abs(slowPlunge + 338000), 2);
    EXPECT_EQ(SpeedWith(kZ, slowPlunge), 7500);
    EXPECT_EQ(z.back(), -40000);
    EXPECT_EQ(model.Chip(kZ).Physical(), -40000);
    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{0}));
    EXPECT_EQ(DistinctTargets(kY), (std::vector<int32_t>{0}));
}

// A bore of 40 mm whose centre lies 3 mm toward +X and 2 mm toward -Y of the
// start: the X walls are touched along the start's Y (the ends of a chord,
// whose middle is still the centre's X), the Y walls along that X. The probe
// ends over the centre, within a step, at the start height, after the
// closing pair of Resets.
TEST_F(ProbeCycles, TheBoreCycleEndsOverTheBoresCentre) {
    sim::Solid bore;
    bore.kind = sim::SolidKind::RoundBore;
    bore.cx = 3, bore.cy = -2, bore.radius = 20, bore.top = 5, bore.depth = 10;
    model.AddSolid(bore);
    TControl_Unit& c = StartProbing();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->InCenter.Click();

    ExpectIdle(c);
    EXPECT_EQ(c.Run.ResetCount(), resets + 2);
    EXPECT_LE(std::abs(model.Chip(kX).Physical() - 3000), 1);
    EXPECT_LE(std::abs(model.Chip(kY).Physical() + 2000), 1);
    EXPECT_EQ(model.Chip(kZ).Physical(), 0);
    // Each wall fast and slow: eight probing moves of 600 mm.
    int probingMoves = 0;
    for (int32_t target : DistinctTargets(kX)) probingMoves += std::abs(target) > 500000;
    for (int32_t target : DistinctTargets(kY)) probingMoves += std::abs(target) > 500000;
    EXPECT_EQ(probingMoves, 8);
}

struct BossCase {
    const char* name;
    long double cx, cy;
    int plunges;  // plunges of 6 mm: one on the boss top for each face whose first step lands on it
};


class BossCentre : public ProbeCycles, public ::testing::WithParamInterface<BossCase> {
protected:
    void PlaceBoss(long double cx, long double cy) {
        sim::Solid boss;
        boss.kind = sim::SolidKind::RoundBoss;
        boss.cx = cx, boss.cy = cy, boss.radius = 12, boss.top = -2, boss.bottom = -30;
        model.AddSolid(boss);
    }
};

// A boss of 24 mm, the probe above it, Down Dist 6, Side Dist 10: on each
// side the probe steps out 10 mm and plunges; landing on the boss it rises
// and steps out again; beside it, it touches the face fast and slow, rises
// along it, and moves back over the boss. It ends over the centre, within a
// step, at the start height.
TEST_P(BossCentre, EndsOverTheBossesCentre) {
    const BossCase& k = GetParam();
    PlaceBoss(k.cx, k.cy);
    TControl_Unit& c = StartProbing();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->OutCenter.Click();

    ExpectIdle(c);
    EXPECT_EQ(c.Run.ResetCount(), resets + 1);
    EXPECT_LE(std::abs(model.Chip(kX).Physical() - static_cast<int64_t>(k.cx * 1000)), 1);
    EXPECT_LE(std::abs(model.Chip(kY).Physical() - static_cast<int64_t>(k.cy * 1000)), 1);
    EXPECT_EQ(model.Chip(kZ).Physical(), 0);
    EXPECT_EQ(TimesSentTo(kZ, -6000), k.plunges);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossCentre,
                         ::testing::Values(BossCase{"CentredOnTheStart", 0, 0, 8},
                                           BossCase{"OffTheStart", 4, -3, 6}),
                         CaseName{});

// Whether a plunge landed is what its wait saw, not the "Sensor" box, which
// follows the probe only on keyboard ticks: with the ticks stopped and the
// box left ticked, the cycle still steps out exactly as far as it must.
TEST_F(BossCentre, ReadsEachPlungeAsItsWaitEndedNotFromTheSensorBox) {
    PlaceBoss(0, 0);
    TControl_Unit& c = StartProbing();
    c.Timer_key.SetEnabled(false);
    c.Pendant.TickTaken();
    c.Sensor.SetChecked(true);
    // A cycle that read the box would step out for ever: stopped at 60 mm.
    ActWhen([this] { return std::abs(model.Chip(kX).Physical()) > 60000; }, [&c] { c.Reset_button.Click(); });
    Offsets->OutCenter.Click();

    EXPECT_EQ(actedAtRecord, 0u) << "stepped out beyond the boss";
    ExpectIdle(c);
    EXPECT_EQ(TimesSentTo(kZ, -6000), 8);
    EXPECT_LE(std::abs(model.Chip(kX).Physical()), 1);
    EXPECT_LE(std::abs(model.Chip(kY).Physical()), 1);
}

// Nothing within 600 mm: the end of the probing move is no edge. The cycle
// ends there with a message, before the back-off.
TEST_F(ProbeCycles, AProbingMoveThatTouchesNothingEndsTheCycleWithAMessage) {
    TControl_Unit& c = StartProbing();
    Offsets->Feed.SetText("6000");
    Offsets->PositiveX.Click();

    ExpectIdle(c);
    EXPECT_EQ(c.Edit1.Text(), "No touch: probe cycle ended");
    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{600000}));
    EXPECT_EQ(model.Chip(kX).Physical(), 600000);
}

struct NoTouchCase {
    const char* name;
    TButton TOffsets::*cycle;
    int closingResets;  // the cycle's own Resets at its end
};

class CycleThatTouchesNothing : public ProbeCycles, public ::testing::WithParamInterface<NoTouchCase> {};

// Nothing on the table: the first probing move runs its whole length and the
// cycle ends there. Whatever the cycle does at its end (the centre cycles'
// closing Reset included), the status line still says why it stopped, and
// the axes stay where the probing move ended.
TEST_P(CycleThatTouchesNothing, LeavesItsMessageInTheStatusLine) {
    const NoTouchCase& k = GetParam();
    TControl_Unit& c = StartProbing();
    Offsets->Feed.SetText("6000");
    const uint64_t resets = c.Run.ResetCount();
    (Offsets->*k.cycle).Click();

    ExpectIdle(c);
    EXPECT_EQ(c.Run.ResetCount(), resets + k.closingResets);
    EXPECT_EQ(c.Edit1.Text(), "No touch: probe cycle ended");
    int32_t stoodAt[4] = {};
    for (int n = 0; n < 4; ++n) stoodAt[n] = model.Chip(n).Physical();
    const size_t ended = model.Log().Records().size();
    ASSERT_TRUE(MoreExchanges(20));
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(TargetsFrom(n, ended), (std::vector<int32_t>{stoodAt[n]})) << "axis " << n;
        EXPECT_EQ(c.Axes[n].Target, c.Axes[n].Position) << "axis " << n;
    }
    EXPECT_EQ(c.Edit1.Text(), "No touch: probe cycle ended");
}

INSTANTIATE_TEST_SUITE_P(Cycles, CycleThatTouchesNothing,
                         ::testing::Values(NoTouchCase{"Bore", &TOffsets::InCenter, 2},
                                           NoTouchCase{"Boss", &TOffsets::OutCenter, 1},
                                           NoTouchCase{"SingleSideXMinus", &TOffsets::NegativeX, 0},
                                           NoTouchCase{"ZTouch", &TOffsets::NegativeZ, 0}),
                         CaseName{});

struct Interruption {
    const char* name;
    TButton TOffsets::*cycle;
    bool hold;  // HOLD instead of Reset
    int resetsAfter;  // Resets in all: the operator's and the cycle's closing ones
};


class InterruptedCycle : public ProbeCycles, public ::testing::WithParamInterface<Interruption> {};

// Pressed during the first probing move, 5 mm out: from then on no target
// changes on any axis (the closing Reset of a centre cycle still runs; it
// only keeps the axes where they are), the panel comes back, and the console
// goes on: the same cycle run again finds the edge.
TEST_P(InterruptedCycle, EndsItBeforeItsNextMove) {
    const Interruption& k = GetParam();
    model.AddSolid(Box(25, 40, -10, 10, -10, 10));
    TControl_Unit& c = StartProbing();
    const uint64_t resets = c.Run.ResetCount();
    ActWhen([this] { return std::abs(model.Chip(kX).Physical()) > 5000; },
             [&c, &k] {
                 if (k.hold) c.Button14.Click();
                 else c.Reset_button.Click();
             });
    (Offsets->*k.cycle).Click();

    ASSERT_GT(actedAtRecord, 0u);
    ExpectIdle(c);
    EXPECT_EQ(c.Run.ResetCount(), resets + k.resetsAfter);
    // Ended by the operator, not taken for a probing move that found nothing.
    EXPECT_NE(c.Edit1.Text(), "No touch: probe cycle ended");
    ASSERT_TRUE(MoreExchanges(20));
    // From the Reset's end, or from the hold's stop frames, on.
    const size_t stopped = k.hold ? RecordAfterHold().value_or(0) : actedAtRecord;
    ASSERT_GT(stopped, 0u);
    for (int n = 0; n < 4; ++n) {
        const std::vector<int32_t> after = TargetsFrom(n, stopped);
        EXPECT_EQ(after.size(), 1u) << n;
    }
    const int32_t stoppedX = model.Chip(kX).Physical();
    EXPECT_LT(std::abs(stoppedX), 25000);

    // The console goes on: X + again from where it stopped.
    model.Log().Clear();
    Offsets->PositiveX.Click();
    EXPECT_EQ(model.Chip(kX).Physical(), 25000);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedCycle,
    ::testing::Values(Interruption{"ResetDuringTheFastTouchOfXPlus", &TOffsets::PositiveX, false, 1},
                      Interruption{"HoldDuringTheFastTouchOfXPlus", &TOffsets::PositiveX, true, 0},
                      Interruption{"ResetDuringTheBossCyclesFirstSide", &TOffsets::OutCenter, false, 2},
                      Interruption{"HoldDuringTheBossCyclesFirstSide", &TOffsets::OutCenter, true, 1}),
    CaseName{});

}  // namespace
