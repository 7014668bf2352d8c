// The sample desk machine's tools (tools/desk-machine) against the simulated
// controller with its tool-length sensor, as an operator uses them: X, Y and
// Z homed and a Reset, then GET from the rack and the tool-length measuring,
// read from the frames on the line. After homing, machine zero is chip
// position 0 and the work offsets are 0, so chip targets are the machine
// positions in steps (1000 per mm).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "DeskMachine.h"
#include "Offsets.h"
#include "ProgramMachine.h"
#include "Scenario.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr uint8_t kUnclamp = 0x20;

// Where the axes stood, in chip counts, each time output 6 (the release)
// switched.
struct ClampSwitch {
    bool released;
    int32_t x, y, z;
    bool operator==(const ClampSwitch&) const = default;
};

void PrintTo(const ClampSwitch& s, std::ostream* out) {
    *out << (s.released ? "released at " : "clamped at ") << s.x << " " << s.y << " " << s.z;
}

class DeskMachineTools : public ProgramMachine {
protected:
    // Connected; Z (toward its switch at the top), X and Y homed as the
    // README says, then RESET, which shows their marks and unticks "Home".
    TControl_Unit& StartHomed() {
        desk_machine::Write(DESK_MACHINE_DIR, dir.File(""));
        std::string error;
        EXPECT_TRUE(sim::LoadScenario(dir.File("controller.ini"), model, error)) << error;
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return !c.Outputs.MotorsOffOwed() && StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        for (const auto& [axis, towardTheSwitch] : {std::pair{kZ, true}, {kX, false}, {kY, false}}) {
            c.Home_Act.SetChecked(true);
            c.JogButton(axis, towardTheSwitch)->Click();
            EXPECT_EQ(c.Edit1.Text(), "End Home") << axis;
        }
        c.Reset_button.Click();
        for (int n : {kX, kY, kZ}) {
            EXPECT_TRUE(c.Axes[n].Homed) << n;
            EXPECT_TRUE(c.HomeMark(n)->Visible()) << n;
            EXPECT_LE(std::abs(model.Chip(n).ChipPosition()), 10) << n;
        }
        return c;
    }

    std::vector<ClampSwitch> ClampSwitches() {
        std::vector<ClampSwitch> switches;
        bool released = false;
        for (const Exchange& e : Exchanges()) {
            const bool now = (e.outputs & kUnclamp) != 0;
            if (now == released) continue;
            released = now;
            switches.push_back({now, e.chipPosition[kX], e.chipPosition[kY], e.chipPosition[kZ]});
        }
        return switches;
    }

    bool FileHolds(const std::string& line) {
        const std::string text = dir.Read("Tavrel_Parameters.ini");
        return text.find("\n" + line + "\n") != std::string::npos || text.find("\n" + line + "\r\n") != std::string::npos;
    }
};

// Tool 2 (first row, X50 Y185) goes back to the rack and tool 9, the second
// row's first (X35 Y160), is fetched, both at the rack's height Z-80 with
// the lift to Z-35 between; X and Y come back to machine zero.
TEST_F(DeskMachineTools, GetPutsAToolBackAndFetchesOneFromTheSecondRow) {
    TControl_Unit& c = StartHomed();
    c.next_tool.SetText("2");
    c.Set_tool.Click();
    c.next_tool.SetText("9");
    model.Log().Clear();
    c.GET_Tool.Click();

    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{0, 50000, 35000, 0}));
    EXPECT_EQ(DistinctTargets(kY), (std::vector<int32_t>{0, 185000, 160000, 0}));
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, -80000, -35000, -80000, 0}));
    EXPECT_EQ(ClampSwitches(),
              (std::vector<ClampSwitch>{{true, 50000, 185000, -80000}, {false, 35000, 160000, -80000}}));
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 9);
    EXPECT_EQ(c.Current_tool.Caption(), "9");
    EXPECT_TRUE(FileHolds("Current_tool=9"));
    EXPECT_EQ(c.Edit1.Text(), "Reset");
    ASSERT_TRUE(MoreExchanges(3));
    for (int n : {kX, kY, kZ}) EXPECT_LE(std::abs(model.Chip(n).ChipPosition()), 10) << n;
    EXPECT_TRUE(dialogs.shown.empty());
}

// Over the sensor (X280 Y20) at Z-65, "Measure" with "Auto" plunges onto its
// face at Z-75, where G58 has its Z: tool 3's length is 0, and Z goes up to
// machine zero. "Measure" without "Auto" from there takes the length where Z
// stands: 75 mm above the face.
TEST_F(DeskMachineTools, MeasureWithAutoTouchesTheSensorAndWithoutItTakesZWhereItStands) {
    TControl_Unit& c = StartHomed();
    c.next_tool.SetText("3");
    c.Set_tool.Click();
    Open(c, "G00 X280 Y20\r\nZ-65\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    c.Measure_enable.SetChecked(true);
    ASSERT_TRUE(c.AutoToolMeasure.Visible());
    c.AutoToolMeasure.SetChecked(true);
    model.Log().Clear();
    c.Measure_tool_length.Click();

    EXPECT_NEAR(c.Params.GeneralParams.ToolLength[3], 0, 0.0015);
    const std::vector<int32_t> z = DistinctTargets(kZ);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), 0);
    int32_t lowest = 0;
    for (const Exchange& e : Exchanges()) lowest = std::min(lowest, e.chipPosition[kZ]);
    EXPECT_NEAR(lowest, -75000, 2);  // the face stopped the plunge
    EXPECT_TRUE(Offsets->CheckBox54.Checked());
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_LE(std::abs(model.Chip(kZ).ChipPosition()), 10);
    EXPECT_LE(std::abs(model.Chip(kX).ChipPosition() - 280000), 10);

    c.Measure_enable.SetChecked(true);  // the Reset of the storing unticked it
    c.Measure_tool_length.Click();
    EXPECT_NEAR(c.Params.GeneralParams.ToolLength[3], 75, 0.0015);
    EXPECT_TRUE(FileHolds("long3=75"));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
