// The sample desk machine that tools/run.sh starts (tools/desk-machine):
// its parameter file and simulator settings as run.sh writes them, against
// the simulated controller. Every axis homes onto its switch and index mark
// from the jog toward its switch; every axis has keys of its own; the
// sample program runs to its end with what the console has.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "ControllerBits.h"
#include "DeskMachine.h"
#include "JogHomingSupport.h"
#include "NamedCases.h"
#include "Scenario.h"
#include "SimulatedMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// A homing that has not ended by then has run away: "Home" is unticked,
// which ends it, and the test fails.
constexpr int kHomingLimitMs = 30000;

class DeskMachine : public SimulatedMachine {
protected:
    TControl_Unit& StartDeskMachine() {
        desk_machine::Write(DESK_MACHINE_DIR, dir.File(""));
        std::string error;
        EXPECT_TRUE(sim::LoadScenario(dir.File("controller.ini"), model, error)) << error;
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        return c;
    }
};

struct HomeSwitch {
    const char* name;
    int axis;
    bool plusToSwitch;       // the jog that takes the axis to its switch
    int64_t indexMarkSteps;  // the first mark past the switch, physical steps
};

class DeskMachineHoming : public DeskMachine, public ::testing::WithParamInterface<HomeSwitch> {};

TEST_P(DeskMachineHoming, TheJogTowardTheSwitchHomesTheAxisOnItsIndexMark) {
    const HomeSwitch& h = GetParam();
    TControl_Unit& c = StartDeskMachine();
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHomingLimitMs);
    jogtest::Watcher runaway([&] {
        if (std::chrono::steady_clock::now() < deadline) return false;
        c.Home_Act.SetChecked(false);
        return true;
    });
    c.Home_Act.SetChecked(true);
    c.JogButton(h.axis, h.plusToSwitch)->Click();
    EXPECT_FALSE(runaway.Done()) << "the homing ran away";
    EXPECT_TRUE(c.Axes[h.axis].Homed);
    EXPECT_EQ(c.Edit1.Text(), "End Home");
    EXPECT_LE(std::abs(model.Chip(h.axis).Physical() - h.indexMarkSteps), 10);
    EXPECT_LE(std::abs(model.Chip(h.axis).ChipPosition()), 10);
}

INSTANTIATE_TEST_SUITE_P(Axes, DeskMachineHoming,
                         ::testing::Values(HomeSwitch{"XAtItsMinusEnd", 0, false, -19700},
                                           HomeSwitch{"YAtItsMinusEnd", 1, false, -19700},
                                           HomeSwitch{"ZAtItsTop", 2, true, 18300},
                                           HomeSwitch{"AAtItsMinusEnd", 3, false, -19700}),
                         CaseName{});

TEST_F(DeskMachine, EveryAxisHasKeysOfItsOwn) {
    TControl_Unit& c = StartDeskMachine();
    ASSERT_EQ(c.Movements->Count(), 8);
    std::set<std::string> shortcuts;
    for (int i = 0; i < 8; ++i) {
        const std::string text = ShortCutToText(c.Movements->Item(i).ShortCut());
        EXPECT_FALSE(text.empty()) << c.Movements->Item(i).Caption();
        shortcuts.insert(text);
    }
    EXPECT_EQ(shortcuts.size(), 8u);
    std::set<int32_t> pendantKeys;
    for (const Taxis_par& axis : c.Params.Axis) {
        pendantKeys.insert(axis.Key_Code_For);
        pendantKeys.insert(axis.Key_Code_Rev);
    }
    EXPECT_EQ(pendantKeys.size(), 8u);
}

TEST_F(DeskMachine, TheSampleProgramRunsToItsEndWhereItSays) {
    TControl_Unit& c = StartDeskMachine();
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    std::set<std::string> statusLines;
    c.Edit1.OnChange = [&](TComponent&) { statusLines.insert(c.Edit1.Text()); };
    constexpr uint8_t kSpindleBits = OutputBit::SpindleForward | OutputBit::SpindleReverse;
    bool spindleRanForward = false;  // as the output byte on the line showed
    c.Run_button.Click();
    ASSERT_TRUE(PumpUntil(
        [&] {
            spindleRanForward = spindleRanForward || (model.Outputs() & kSpindleBits) == OutputBit::SpindleForward;
            return !c.Run.ProgramRunning();
        },
        60000));
    for (const std::string& line : statusLines) EXPECT_EQ(line.find("not available"), std::string::npos) << line;
    // Tool lengths and work offsets are 0: the work position is the machine's.
    const int32_t expected[4] = {0, 0, -5000, 0};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(c.Axes[n].OffsetSteps, 0) << n;
        EXPECT_EQ(c.Axes[n].Position, expected[n]) << n;
        EXPECT_EQ(model.Chip(n).ChipPosition(), expected[n]) << n;
    }
    ASSERT_TRUE(model.SpindleByte().has_value());
    EXPECT_EQ(*model.SpindleByte(), 128);  // 12000 of 24000 rpm: 127.5 to the even 128
    EXPECT_TRUE(spindleRanForward);                // M03
    EXPECT_EQ(model.Outputs() & kSpindleBits, 0);  // M05: the spindle stopped again
}

}  // namespace
