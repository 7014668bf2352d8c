// Canned cycles, the return to machine zero and the probe move in running
// programs, read from the frames the simulated controller took: the levels
// of each cycle in their order and at their speeds, the spindle at the
// bottom and at the top of a tap, a Reset and a HOLD in the middle of a
// cycle, G28 to machine zero and the path after it, and G10 stopping where
// the probe touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr uint8_t kSpindleForward = 0x08, kSpindleReverse = 0x10, kCoolant = 0x04;
constexpr int32_t kFeedF100OnZ = 30000;  // 0.3 x 1000 steps per mm x 100 mm/min

class CannedCycles : public ProgramMachine {
protected:
    // "r" or "f" for each distinct Z target after the first: the speed word
    // that came with it was a rapid's or the feed's.
    std::string ZMoveKinds() {
        std::string kinds;
        int32_t before = 0;
        bool first = true;
        for (const Exchange& e : Exchanges()) {
            if (!first && e.chipTarget[kZ] != before) kinds += e.speed[kZ] == kFeedF100OnZ ? 'f' : 'r';
            before = e.chipTarget[kZ];
            first = false;
        }
        return kinds;
    }

    // The spindle bits at each change, with Z's position when they changed.
    std::vector<std::pair<int, int32_t>> SpindleChanges() {
        std::vector<std::pair<int, int32_t>> changes;
        int before = 0;
        for (const Exchange& e : Exchanges()) {
            const int bits = e.outputs & (kSpindleForward | kSpindleReverse);
            if (bits != before) changes.emplace_back(bits, e.chipPosition[kZ]);
            before = bits;
        }
        return changes;
    }
};

struct CycleCase {
    const char* name;
    const char* program;
    std::vector<int32_t> z;  // Z's targets in order, from where it stands
    const char* kinds;       // rapid or feed toward each after the first
};


class CycleLevels : public CannedCycles, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleLevels, ZGoesToEachLevelInOrderAtItsSpeed) {
    const CycleCase& k = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(kZ), k.z);
    EXPECT_EQ(ZMoveKinds(), k.kinds);
    EXPECT_EQ(model.Chip(kZ).Physical(), k.z.back());
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CycleLevels,
    ::testing::Values(
        CycleCase{"G81BackToTheStartLevel", "G00 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\n",
                  {0, 20000, 2000, -5000, 2000, 20000}, "rrfrr"},
        CycleCase{"G81BackToRUnderG99", "G00 Z20\r\nG99 G81 X10 Y10 Z-5 R2 F100\r\n",
                  {0, 20000, 2000, -5000, 2000}, "rrfr"},
        CycleCase{"G85FeedsBackToR", "G00 Z20\r\nG98 G85 X10 Y10 Z-5 R2 F100\r\n",
                  {0, 20000, 2000, -5000, 2000, 20000}, "rrffr"},
        CycleCase{"G86AsG81", "G00 Z20\r\nG98 G86 X10 Y10 Z-5 R2 F100\r\n",
                  {0, 20000, 2000, -5000, 2000, 20000}, "rrfrr"},
        CycleCase{"G83RetractsToREveryQ", "G00 Z20\r\nG98 G83 Z-5 R2 K2 Q4 F100\r\n",
                  {0, 20000, 2000, 2100, 0, 100, -2000, -1900, 2000, -1900, -4000, -3900, -5000, -4900, 2000, 20000},
                  "rrrfrfrrrfrfrrr"},
        CycleCase{"G83NeverPecksDeeperThanQBelowR", "G00 Z5\r\nG98 G83 Z-3 R2 K2 Q3 F100\r\n",
                  {0, 5000, 2000, 2100, 0, 100, -1000, -900, 2000, -900, -3000, -2900, -3000, -2900, 2000, 5000},
                  "rrrfrfrrrfrfrrr"},
        CycleCase{"G183PecksFromWhereZStands", "G00 Z3\r\nG98 G183 Z-5 R2 K2 Q4 F100\r\n",
                  {0, 3000, 3100, 1000, 1100, -1000, -900, 2000, -900, -3000, -2900, -5000, -4900, 2000, 3000},
                  "rrfrfrrrfrfrrr"}),
    CaseName{});

// X and Y reach the hole while Z stays at the start level; only then does Z
// go down to R.
TEST_F(CannedCycles, TheOtherAxesReachTheHoleBeforeZLeavesTheStartLevel) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    bool seen = false;
    for (const Exchange& e : Exchanges()) {
        if (e.chipTarget[kZ] != 2000) continue;
        EXPECT_EQ(e.chipPosition[kX], 10000);
        EXPECT_EQ(e.chipPosition[kY], 10000);
        seen = true;
        break;
    }
    EXPECT_TRUE(seen);
}

struct SpindleCase {
    const char* name;
    const char* program;
    std::vector<std::pair<int, int32_t>> changes;  // spindle bits and Z where they changed
};


class CycleSpindle : public CannedCycles, public ::testing::WithParamInterface<SpindleCase> {};

TEST_P(CycleSpindle, SwitchesAtTheBottomAndAtTheStartLevel) {
    const SpindleCase& k = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(SpindleChanges(), k.changes);
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CycleSpindle,
    ::testing::Values(
        // Stop, reverse at the bottom and out to R at the feed; stop and
        // forward again at the start level.
        SpindleCase{"G84Taps",
                    "M3\r\nG00 Z20\r\nG98 G84 X10 Y10 Z-5 R2 P300 F100\r\n",
                    {{kSpindleForward, 0},
                     {0, -5000},
                     {kSpindleReverse, -5000},
                     {0, 20000},
                     {kSpindleForward, 20000}}},
        // Stop after the dwell at the bottom, out with the spindle still,
        // forward again at the start level.
        SpindleCase{"G88BoresOutWithTheSpindleStopped",
                    "M3\r\nG00 Z20\r\nG98 G88 X10 Y10 Z-5 R2 P300 F100\r\n",
                    {{kSpindleForward, 0}, {0, -5000}, {kSpindleForward, 20000}}}),
    CaseName{});

// A Reset on the way down of a tap: no target changes afterwards, the
// spindle neither reverses nor comes back, and the block's and later blocks'
// M codes do not run; the console goes on to run the program again.
TEST_F(CannedCycles, AResetInTheMiddleOfACycleEndsItBeforeItsNextMove) {
    TControl_Unit& c = StartConnected();
    Open(c, "M3\r\nG00 Z5\r\nG98 G84 X5 Z-5 R2 P300 F100 M8\r\nG80\r\nM8\r\n");
    model.Log().Clear();
    size_t resetAtRecord = 0;
    WhenThen([this] { return model.Chip(kZ).Physical() < 0; },
             [&] {
                 c.Reset_button.Click();
                 resetAtRecord = model.Log().Records().size();
             });
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return resetAtRecord > 0 && !c.Run.ProgramRunning(); }, 30000));
    ASSERT_TRUE(MoreExchanges(30));
    const std::vector<Exchange> after = Exchanges(resetAtRecord);
    ASSERT_FALSE(after.empty());
    for (const Exchange& e : after) {
        EXPECT_EQ(e.chipTarget[kZ], after.front().chipTarget[kZ]);
        EXPECT_EQ(e.outputs & (kSpindleForward | kSpindleReverse | kCoolant), 0);
    }
    EXPECT_GT(model.Chip(kZ).Physical(), -5000);
    EXPECT_TRUE(dialogs.shown.empty());

    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(model.Chip(kZ).Physical(), 5000);
}

// HOLD on the way down: the axes stop and stay while the cycle waits; RUN
// goes on with the same sub-move, and the cycle and the run end as if
// nothing had happened.
TEST_F(CannedCycles, AHoldInTheMiddleOfACycleHoldsUntilRun) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nG80\r\nG00 X0\r\n");
    model.Log().Clear();
    bool heldRunning = false, resumed = false;
    int32_t heldAt = 0;
    std::vector<Exchange> held;
    WhenThen([this] { return model.Chip(kZ).Physical() < 0; }, [&c] { c.Button14.Click(); });
    WhenThen([this] { return HoldSent() && Exchanges(*RecordAfterHold()).size() >= 40; },
             [&] {
                 held = Exchanges(*RecordAfterHold());
                 heldAt = model.Chip(kZ).Physical();
                 heldRunning = c.Run.ProgramRunning();
                 c.Run_button.Click();
                 resumed = true;
             });
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return resumed && !c.Run.ProgramRunning(); }, 30000));
    ASSERT_GE(held.size(), 40u);
    for (const Exchange& e : held)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(e.chipTarget[n], e.chipPosition[n]) << n;
    EXPECT_LT(heldAt, 0);
    EXPECT_GT(heldAt, -5000);
    EXPECT_TRUE(heldRunning);
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, 20000, 2000, -5000, heldAt, -5000, 2000, 20000}));
    EXPECT_EQ(model.Chip(kZ).Physical(), 20000);
    EXPECT_EQ(model.Chip(kX).Physical(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// G28 Z0 with a Z offset of -100 mm: Z goes to machine zero at rapid, the Z
// register reads 100 (machine zero in work coordinates), and the next block
// without a G word is a rapid.
TEST_F(CannedCycles, ReturnHomeGoesToMachineZeroAndLeavesTheRapid) {
    TControl_Unit& c = StartConnected("G54Z=-100\r\n");
    Open(c, "G00 Z-50\r\nG28 Z0\r\nX5\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, -150000, 0}));
    EXPECT_EQ(model.Chip(kZ).Physical(), 0);
    EXPECT_EQ(VRunMDI->Zaxis.Text(), "100");
    const int32_t rapid = 2400000;  // 0.3 x 1000 steps per mm x Max_G00_Vel 8000
    for (const Exchange& e : Exchanges()) {
        if (e.chipTarget[kX] == 5000) {
            EXPECT_EQ(e.speed[kX], rapid);
        }
    }
    EXPECT_EQ(model.Chip(kX).Physical(), 5000);
}

// A followed line right after G28 starts where Z is, at machine zero: its
// commanded points never take Z away from there.
TEST_F(CannedCycles, TheLineAfterReturnHomeStartsWhereTheAxesAre) {
    TControl_Unit& c = StartConnected("G54Z=-100\r\n");
    Open(c, "G00 Z-50\r\nG28 Z0\r\nG01 X10 F600\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, -150000, 0}));
    EXPECT_EQ(model.Chip(kX).Physical(), 10000);
}

// G10 X100 F200 at 1440 steps per mm, a face where X stands at 37.12361 mm:
// X stops there, the touch point is 37.1236 and the X register keeps every
// digit; a later block without a G word is a feed move.
TEST_F(CannedCycles, TheProbeMoveStopsWhereTheProbeTouches) {
    sim::AxisSettings x;
    x.steps_per_mm = 1440;
    ASSERT_TRUE(model.SetAxisSettings(kX, x));
    sim::Solid face;
    face.kind = sim::SolidKind::Box;
    face.x1 = 53458 / 1440.0L, face.x2 = 60, face.y1 = -10, face.y2 = 10, face.z1 = -10, face.z2 = 10;
    model.AddSolid(face);
    TControl_Unit& c = StartConnected({}, "1440");
    Open(c, "G10 X100 F200\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(model.Chip(kX).Physical(), 53458);
    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{0, 144000, 53458}));
    EXPECT_DOUBLE_EQ(c.Touch.Point(kX), 37.1236);
    EXPECT_EQ(VRunMDI->Xaxis.Text(), "37.1236111111111");

    Open(c, "G10 X100 F200\r\nX0\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(model.Chip(kX).Physical(), 0);
    const int32_t feed = 86400;  // 0.3 x 1440 steps per mm x 200 mm/min
    for (const Exchange& e : Exchanges()) {
        if (e.chipTarget[kX] < 53458 && e.chipPosition[kX] > 0) {
            EXPECT_EQ(e.speed[kX], feed);
        }
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
