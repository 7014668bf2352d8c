// How part-program moves reach the controller, read from the frames the
// simulated controller took: a G01 refused by the spindle interlock sends
// nothing of its cut, the commanded point of a followed line never goes
// back, a line hands over early only where the path goes on, the last point
// of a program is reached before its end, and feed speed words follow the
// axes' steps per mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"
#include "WireBytes.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr uint8_t kCoolant = 0x04;

using ProgramMotion = ProgramMachine;

// "SPL Interlock" ticked, the spindle off: the G01 after a rapid is refused
// with the hold; no exchange carries its end point, every axis is sent its
// own position, and the run stays held. RUN refuses it again while the
// spindle is off; with the spindle on, RUN cuts it.
TEST_F(ProgramMotion, AFeedMoveRefusedByTheSpindleInterlockSendsNothingOfItsCut) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X1\r\nG01 X10 F600\r\n");
    c.SPL_Interlock.SetChecked(true);
    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Edit1.Text() == "G01 commanded with Spindle OFF, Start Spindle"; }, 20000));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_TRUE(HoldSent());
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
    for (int n = 1; n < 4; ++n) EXPECT_EQ(DistinctTargets(n), (std::vector<int32_t>{0})) << n;
    const std::vector<Exchange> held = Exchanges(*RecordAfterHold());
    ASSERT_FALSE(held.empty());
    for (const Exchange& e : held)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(e.chipTarget[n], e.chipPosition[n]) << n;
    EXPECT_EQ(model.Chip(0).Physical(), 1000);
    EXPECT_TRUE(dialogs.shown.empty());

    // RUN with the spindle still off: refused again, the block kept.
    const uint64_t holds = c.Run.HoldCount();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Run.HoldCount() > holds; }));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), "G01 X10 F600");
    EXPECT_TRUE(c.Run.ProgramRunning());

    c.SpindleForward();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    EXPECT_EQ(model.Chip(0).Physical(), 10000);
}

struct FollowedPath {
    const char* name;
    const char* program;
    std::vector<int32_t> endPointsX;  // the programmed X end points, in steps
};

class CommandedPoint : public ProgramMachine, public ::testing::WithParamInterface<FollowedPath> {};

// At F700 the axes move 0.175 mm per exchange and the look-ahead is 0.35 mm.
// Going back is allowed only from a block's raw end point, which each G01
// sends once before its first look-ahead point; the axis never reverses.
TEST_P(CommandedPoint, NeverGoesBackAlongThePath) {
    const FollowedPath& k = GetParam();
    TControl_Unit& c = StartConnected();
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    const std::vector<Exchange> run = Exchanges();
    ASSERT_GT(run.size(), 60u);
    for (size_t i = 1; i < run.size(); ++i) {
        const int32_t before = run[i - 1].chipTarget[0], now = run[i].chipTarget[0];
        const bool fromRawEnd = std::find(k.endPointsX.begin(), k.endPointsX.end(), before) != k.endPointsX.end();
        if (!fromRawEnd) {
            EXPECT_GE(now, before) << "exchange " << i;
        }
        EXPECT_GE(run[i].chipPosition[0], run[i - 1].chipPosition[0]) << "exchange " << i;
    }
    EXPECT_EQ(model.Chip(0).Physical(), k.endPointsX.back());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommandedPoint,
    ::testing::Values(FollowedPath{"SquareCorner", "G01 X10 F700\r\nG01 X10 Y10\r\n", {10000}},
                      FollowedPath{"MLineBetweenCollinearLines", "G01 X10 F700\r\nM8\r\nG01 X20\r\n", {10000, 20000}}),
    CaseName{});

struct HandOver {
    const char* name;
    const char* program;
    int axis;        // the axis whose target the next block changes first ...
    int32_t target;  // ... to this
    bool atTheEnd;   // handed over only once X stands at 20 mm
};

class LineHandOver : public ProgramMachine, public ::testing::WithParamInterface<HandOver> {
protected:
    // Where X stood when the next block first sent its target, from the run's exchanges.
    void ExpectHandOverWhereItBelongs() {
        const HandOver& k = GetParam();
        const std::vector<Exchange> run = Exchanges();
        size_t i = 0;
        while (i < run.size() && run[i].chipTarget[0] != 20000) ++i;
        while (i < run.size() && run[i].chipTarget[k.axis] != k.target) ++i;
        ASSERT_LT(i, run.size());
        const int32_t handedOverAtX = run[i - 1].chipPosition[0];
        if (k.atTheEnd) EXPECT_EQ(handedOverAtX, 20000);
        else EXPECT_LT(handedOverAtX, 20000);
    }
};

// G01 X20 at F6000 (1.5 mm per exchange, 3 mm look-ahead): into a rapid or a
// reversal the next block starts only once X stands at its end point; at a
// square corner the look-ahead hands over before it.
TEST_P(LineHandOver, WaitsForTheEndPointBeforeARapidOrAReversal) {
    TControl_Unit& c = StartConnected();
    Open(c, GetParam().program);
    ASSERT_TRUE(RunToTheEnd(c));
    ExpectHandOverWhereItBelongs();
}

// A busy controller while RUN starts: every status answer comes 101 ms late
// (within the console's bound), so the start's wait of 100 ms runs a single
// machine cycle, which queues one program line. The first block still knows
// the blocks behind it and hands over where it does on a prompt line.
TEST_P(LineHandOver, IsTheSameWhenTheControllerAnswersSlowlyWhileRunStarts) {
    constexpr int kSlowAnswerMs = 101;
    TControl_Unit& c = StartConnected();
    Open(c, GetParam().program);
    model.Log().Clear();
    model.AddAnswerFault({sim::FaultKind::LateAnswer, sim::FaultForever, sim::StatusStart, kSlowAnswerMs});
    c.Run_button.Click();
    model.ClearAnswerFaults();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    ExpectHandOverWhereItBelongs();
}

INSTANTIATE_TEST_SUITE_P(
    NextBlocks, LineHandOver,
    ::testing::Values(HandOver{"IntoARapid", "G01 X20 F6000\r\nG00 X0\r\n", 0, 0, true},
                      HandOver{"IntoAReversal", "G01 X20 F6000\r\nG01 X0\r\n", 0, 0, true},
                      HandOver{"IntoASquareCorner", "G01 X20 F6000\r\nG01 X20 Y10\r\n", 1, 10000, false}),
    CaseName{});

struct ProgramEnd {
    const char* name;
    const char* program;
};

class LastPoint : public ProgramMachine, public ::testing::WithParamInterface<ProgramEnd> {};

// The end of the program comes while the last line is still short of X 10:
// the axis still reaches it, and the coolant goes off only once it stands
// there. (The fixture Z offset of the parameter file, 0, leaves M98 no pass.)
TEST_P(LastPoint, IsReachedBeforeTheProgramEnds) {
    TControl_Unit& c = StartConnected();
    Open(c, GetParam().program);
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(10));
    const std::vector<Exchange> run = Exchanges();
    EXPECT_EQ(run.back().chipTarget[0], 10000);
    EXPECT_EQ(run.back().chipPosition[0], 10000);
    EXPECT_EQ(model.Chip(0).Physical(), 10000);
    size_t on = 0;
    while (on < run.size() && !(run[on].outputs & kCoolant)) ++on;
    size_t off = on;
    while (off < run.size() && (run[off].outputs & kCoolant)) ++off;
    ASSERT_LT(off, run.size());
    EXPECT_EQ(run[off - 1].chipPosition[0], 10000);
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, LastPoint,
                         ::testing::Values(ProgramEnd{"M30", "M8\r\nG01 X10 F600\r\nM30\r\n"},
                                           ProgramEnd{"M98WithoutAPassLeft", "M8\r\nG01 X10 F600\r\nM98 P-1\r\n"}),
                         CaseName{});

// 1440 steps per mm: F1000 is the word 0.3 x 1440 x 1000 = 432000, and the
// axis covers 1000 mm/min, 360 steps in each 15 ms exchange.
TEST_F(ProgramMotion, TheFeedSpeedWordFollowsTheStepsPerMm) {
    TControl_Unit& c = StartConnected("", "1440");
    Open(c, "G01 X20 F1000\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    const std::vector<Exchange> run = Exchanges();
    const auto rawEnd =
        std::find_if(run.begin(), run.end(), [](const Exchange& e) { return e.chipTarget[0] == 28800; });
    ASSERT_NE(rawEnd, run.end());
    EXPECT_EQ(rawEnd->speed[0], 432000);
    for (int n = 1; n < 4; ++n) EXPECT_EQ(rawEnd->speed[n], 10000) << n;
    int stepsOf360 = 0;
    for (size_t i = 1; i < run.size(); ++i) {
        const int32_t x = run[i].chipPosition[0];
        if (x < 2000 || x > 20000) continue;  // mid-block
        EXPECT_EQ(x - run[i - 1].chipPosition[0], 360) << "exchange " << i;
        ++stepsOf360;
    }
    EXPECT_GT(stepsOf360, 40);
    EXPECT_EQ(model.Chip(0).Physical(), 28800);
}

}  // namespace
