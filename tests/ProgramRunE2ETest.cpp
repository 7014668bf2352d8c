// Part programs against the simulated controller: each program is loaded
// from its file through the Open dialog, the machine connected, RUN pressed,
// and the status frames of the run compared with the targets, speed words
// and output bits the program must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr uint8_t kCoolant = 0x04;
constexpr uint8_t kSpindleForward = 0x08;

class ProgramRun : public ProgramMachine {
protected:
    bool SentTargetAndSpeeds(const std::vector<int32_t>& targets, const std::vector<int32_t>& speeds) {
        for (const Exchange& e : Exchanges()) {
            bool match = true;
            for (int n = 0; n < 4; ++n)
                match = match && e.chipTarget[n] == targets[n] && e.speed[n] == speeds[n];
            if (match) return true;
        }
        return false;
    }
};

TEST_F(ProgramRun, RapidMovesRoundStepsAndTheSpindleByteHalfToEvenAndSwitchTheOutputs) {
    TControl_Unit& c = StartConnected("Max_Spindle_Speed=510\r\n", "2");
    Open(c, "G00 X1.25 Y1.75\r\nS5 M3\r\nM8\r\nG00 X0.75\r\nM9\r\nM5\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    // 2.5 steps -> 2, 3.5 -> 4, 1.5 -> 2; every axis at round(0.3 x 2 x 100 x 8000 / 100).
    EXPECT_TRUE(SentTargetAndSpeeds({2, 4, 0, 0}, {4800, 4800, 4800, 4800}));
    EXPECT_EQ(DistinctTargets(0).back(), 2);
    ASSERT_TRUE(model.SpindleByte().has_value());
    EXPECT_EQ(*model.SpindleByte(), 2);  // 5 x 255 / 510 = 2.5
    std::vector<uint8_t> outputs;
    for (const Exchange& e : Exchanges()) {
        const uint8_t bits = e.outputs & (kCoolant | kSpindleForward);
        if (outputs.empty() || outputs.back() != bits) outputs.push_back(bits);
    }
    EXPECT_EQ(outputs, (std::vector<uint8_t>{0, kSpindleForward, kSpindleForward | kCoolant, kSpindleForward, 0}));
    // The end of the run: the queue ran empty, nothing is active.
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_EQ(VRunMDI->editMDI.Lines().Count(), 0);
    EXPECT_EQ(c.Run.ProgramLine(), 7);
    const size_t sent = Exchanges().size();
    ASSERT_TRUE(PumpUntil([&] { return Exchanges().size() > sent + 5; }));
    EXPECT_EQ(DistinctTargets(0).back(), 2);
}

TEST_F(ProgramRun, AFeedMoveSplitsItsSpeedAndLooksAheadOnTheLineThenHandsOver) {
    TControl_Unit& c = StartConnected("");
    Open(c, "G01 X10 Y10 F600\r\nG01 X20 Y20\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    // The block's raw end point first, with the speed split over X and Y:
    // round(300 x 600 / sqrt 2); Z and A do not move and get 10000.
    EXPECT_TRUE(SentTargetAndSpeeds({10000, 10000, 0, 0}, {127279, 127279, 10000, 10000}));
    // While following, the commanded point runs K_PunPun x F x 100 = 0.3 mm
    // ahead of where the axes stood at the exchange before.
    const std::vector<Exchange> run = Exchanges();
    int followed = 0;
    size_t handOver = 0;
    for (size_t i = 1; i < run.size(); ++i) {
        const Exchange& before = run[i - 1];
        const Exchange& now = run[i];
        if (now.chipTarget[0] == 20000) {
            handOver = i;
            break;
        }
        if (now.chipTarget[0] >= 10000 || before.chipPosition[0] < 1000) continue;
        const double dx = now.chipTarget[0] - before.chipPosition[0];
        const double dy = now.chipTarget[1] - before.chipPosition[1];
        EXPECT_NEAR(std::hypot(dx, dy), 300.0, 3.0) << "exchange " << i;
        ++followed;
    }
    EXPECT_GT(followed, 5);
    // Collinear next block: handed over while X is still short of the corner.
    ASSERT_GT(handOver, 0u);
    EXPECT_LT(run[handOver - 1].chipPosition[0], 10000);
    EXPECT_EQ(DistinctTargets(0).back(), 20000);
    EXPECT_EQ(DistinctTargets(1).back(), 20000);
}

TEST_F(ProgramRun, AbsoluteIncrementalMachineAndWorkSystemsShowInTheChipTargets) {
    TControl_Unit& c = StartConnected("G54X=1\r\nG55X=2\r\nG56X=3\r\nG57X=4\r\nG58X=5\r\n");
    Open(c, "G54 G00 X1\r\nG55 X1\r\nG91 X1\r\nG90 G56 X0\r\nG57 X0\r\nG58 X0\r\nG53 X7\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    // Chip target = work target + the system's offset; G53 X7 is machine 7.
    const std::vector<int32_t> expected = {2000, 3000, 4000, 3000, 4000, 5000, 7000};
    const std::vector<int32_t> sent = DistinctTargets(0);
    std::string shown;
    for (int32_t t : sent) shown += std::to_string(t) + " ";
    ASSERT_GE(sent.size(), expected.size()) << shown;
    EXPECT_EQ(std::vector<int32_t>(sent.end() - static_cast<long>(expected.size()), sent.end()), expected);
    EXPECT_TRUE(Offsets->CheckBox58.Checked());
}

struct HeldMove {
    const char* name;
    const char* program;
};

class HoldAndRun : public ProgramRun, public ::testing::WithParamInterface<HeldMove> {};

// HOLD in the middle of a move: the stop frames go out, and from the next
// exchange on every axis is sent its own position as target, so that no
// look-ahead point set it going again; RUN then resumes the block, without a
// Reset, from where the axes stand to its end point.
TEST_P(HoldAndRun, HoldStopsEveryAxisWhereItStandsAndRunResumesWithoutAReset) {
    TControl_Unit& c = StartConnected("");
    Open(c, GetParam().program);
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position > 5000; }, 20000));
    model.Log().Clear();
    c.Button14.Click();
    // The hold rebases the handwheel: its counter is cleared in the next cycle.
    std::vector<std::string> expected = HoldFrames();
    expected.push_back(Hex("65 0C 00"));
    EXPECT_EQ(Hexes(ChipFrames()), Hexes(expected));
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_FALSE(c.Run.HoldAsked());
    ASSERT_TRUE(MoreExchanges(20));
    const std::optional<size_t> afterHold = RecordAfterHold();
    ASSERT_TRUE(afterHold.has_value());
    const std::vector<Exchange> held = Exchanges(*afterHold);
    ASSERT_GE(held.size(), 20u);
    const int32_t heldX = held.front().chipPosition[0];
    EXPECT_GT(heldX, 5000);
    EXPECT_LT(heldX, 50000);
    for (size_t i = 0; i < held.size(); ++i) {
        for (int n = 0; n < 4; ++n) EXPECT_EQ(held[i].chipTarget[n], held[i].chipPosition[n]) << i << " axis " << n;
        EXPECT_EQ(held[i].chipPosition[0], heldX) << i;
    }
    EXPECT_EQ(model.Chip(0).Physical(), heldX);
    const uint64_t resets = c.Run.ResetCount();
    c.Run_button.Click();
    EXPECT_EQ(c.Run.ResetCount(), resets);
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    EXPECT_EQ(c.Axes[0].Position, 50000);
    EXPECT_EQ(model.Chip(0).Physical(), 50000);
}

INSTANTIATE_TEST_SUITE_P(Moves, HoldAndRun,
                         ::testing::Values(HeldMove{"FollowedLine", "G01 X50 F600\r\n"},
                                           HeldMove{"Rapid", "G00 X50\r\n"}),
                         CaseName{});

TEST_F(ProgramRun, SingleStepRunsOneBlockPerRun) {
    TControl_Unit& c = StartConnected("");
    Open(c, "G00 X1\r\nG00 X2\r\nG00 X3\r\n");
    c.SingleStep.SetChecked(true);
    c.Run_button.Click();
    for (int32_t end : {1000, 2000, 3000}) {
        ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position == end; }, 10000)) << end;
        ASSERT_TRUE(MoreExchanges(10)) << end;
        EXPECT_EQ(c.Axes[0].Position, end);
        EXPECT_EQ(DistinctTargets(0).back(), end);
        EXPECT_TRUE(VRunMDI->SingleStepPause);
        c.Run_button.Click();
    }
}

// A block refused in single step names its line like any other: RUN ran
// lines 1 and 2 one at a time, the third RUN meets the feed of 0.
TEST_F(ProgramRun, ABlockRefusedInSingleStepNamesItsLine) {
    TControl_Unit& c = StartConnected("");
    Open(c, "G00 X1\r\nG00 X2\r\nG01 X3 F0\r\n");
    c.SingleStep.SetChecked(true);
    c.Run_button.Click();
    for (int32_t end : {1000, 2000}) {
        ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position == end && VRunMDI->SingleStepPause; }, 10000)) << end;
        c.Run_button.Click();
    }
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 10000));
    ASSERT_TRUE(MoreExchanges(10));
    const std::string named = "Line 3 \"G01 X3 F0\": NO FEED programed in G01";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000, 2000}));
}

// A block number that is no whole number stops the search at its line.
TEST_F(ProgramRun, TheSearchNamesTheLineWhoseBlockNumberItCannotRead) {
    TControl_Unit& c = StartConnected("");
    Open(c, "N10 G00 X1\r\nN1.5 G00 X2\r\nN30 G00 X3\r\n");
    model.Log().Clear();
    VRunMDI->Search_window.SetText("30");
    VRunMDI->Search_Window_Check.SetChecked(true);
    ASSERT_TRUE(PumpUntil([&] { return !dialogs.shown.empty(); }, 10000));
    const std::string named = "Line 2 \"N1.5 G00 X2\": '1.5' is not a valid integer value";
    EXPECT_EQ(dialogs.shown[0].text, named);
    EXPECT_EQ(c.Edit1.Text(), named);
    ASSERT_TRUE(MoreExchanges(10));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0}));
}

// The search once failed with a conversion error on "(MAIN)".
TEST_F(ProgramRun, ASearchedRunResumesBehindTheFoundBlock) {
    TControl_Unit& c = StartConnected("");
    Open(c, "(MAIN)\r\nN10 G00 X1\r\nN20 G00 X2 (N30 is next)\r\nN30 G00 Y3\r\nN40 G00 X4\r\n");
    VRunMDI->Search_window.SetText("30");
    VRunMDI->Search_Window_Check.SetChecked(true);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(VRunMDI->editMDI.Lines().Line(0), "N30 G00 Y3");  // fed behind the search meanwhile
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
    model.Log().Clear();
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    // The found line is dropped by this RUN; N10 and N20 never ran.
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 4000}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0}));
}

}  // namespace
