// The spindle panel's tool commands without a machine: SET names the tool in
// the spindle and saves it, if the rack has a place for it; the Measure box
// enables "Measure" and shows "Auto"; Measure and GET refuse what they cannot
// do before anything moves or is stored.
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "Errors.h"
#include "NamedCases.h"
#include "Offsets.h"

namespace {

using named_cases::PrintTo;
using SpindleToolCommands = ConsoleFixture;

bool FileHolds(const TempDirectory& dir, const std::string& line) {
    return dir.Read("Tavrel_Parameters.ini").find(line + "\r\n") != std::string::npos;
}

TEST_F(SpindleToolCommands, SetNamesTheToolInTheSpindleAndSavesItButNotDuringARun) {
    WriteParameters("Current_tool=2\r\n");
    TControl_Unit& c = Start();
    c.next_tool.SetText("04");
    c.Set_tool.Click();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 4);
    EXPECT_EQ(c.Current_tool.Caption(), "4");
    EXPECT_TRUE(FileHolds(dir, "Current_tool=4"));

    c.Run.Change(RunEvent::ProgramStarts);
    c.next_tool.SetText("7");
    c.Set_tool.Click();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 4);
    EXPECT_TRUE(FileHolds(dir, "Current_tool=4"));
}

struct SetCase {
    const char* name;
    std::string rows;  // parameter-file lines
    const char* typed;
    int32_t inSpindleAfter;
    const char* status;  // "" when SET names the tool
};

class SetTool : public SpindleToolCommands, public ::testing::WithParamInterface<SetCase> {};

// Tool 0 (none) and the places of the parameters window's rows are named; a
// tool the rack has no place for is refused in the status line, and the tool
// in the spindle, its label and the file keep tool 2.
TEST_P(SetTool, NamesNoToolOrAPlaceOfTheRackOnly) {
    const SetCase& k = GetParam();
    WriteParameters("Current_tool=2\r\n" + k.rows);
    TControl_Unit& c = Start();
    c.Edit1.SetText("");
    c.next_tool.SetText(k.typed);
    c.Set_tool.Click();
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, k.inSpindleAfter);
    EXPECT_EQ(c.Current_tool.Caption(), std::to_string(k.inSpindleAfter));
    EXPECT_TRUE(FileHolds(dir, "Current_tool=" + std::to_string(k.inSpindleAfter)));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SetTool,
    ::testing::Values(SetCase{"NoTool", "", "0", 0, ""},
                      SetCase{"LastPlaceOfEightAndSeven", "", "15", 15, ""},
                      SetCase{"PastEightAndSeven", "", "16", 2, "Tool 16 is not in the rack: places 1 to 15"},
                      SetCase{"Negative", "", "-1", 2, "Tool -1 is not in the rack: places 1 to 15"},
                      SetCase{"FarPastTheRack", "", "99999", 2, "Tool 99999 is not in the rack: places 1 to 15"},
                      SetCase{"PastAShortSecondRow", "MaxToolRow1=4\r\nMaxToolRow2=2\r\n", "7", 2,
                              "Tool 7 is not in the rack: places 1 to 6"}),
    named_cases::CaseName{});

TEST_F(SpindleToolCommands, SetWithANumberThatIsNoIntegerChangesNothing) {
    WriteParameters("Current_tool=2\r\n");
    TControl_Unit& c = Start();
    c.next_tool.SetText("3.5");
    EXPECT_THROW(c.Set_toolClick(), EConvertError);
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 2);
    EXPECT_EQ(c.Current_tool.Caption(), "2");
    EXPECT_TRUE(FileHolds(dir, "Current_tool=2"));
}

// "Auto" stays hidden while the probe input is on: a sensor that reads
// touched before the touch cannot be measured against.
TEST_F(SpindleToolCommands, TheMeasureBoxEnablesMeasureAndShowsAutoUnlessTheSensorIsOn) {
    WriteParameters();
    TControl_Unit& c = Start();
    EXPECT_FALSE(c.Measure_tool_length.Enabled());
    EXPECT_FALSE(c.AutoToolMeasure.Visible());
    c.Measure_enable.SetChecked(true);
    EXPECT_TRUE(c.Measure_tool_length.Enabled());
    EXPECT_TRUE(c.AutoToolMeasure.Visible());
    c.AutoToolMeasure.SetChecked(true);
    c.Measure_enable.SetChecked(false);
    EXPECT_FALSE(c.Measure_tool_length.Enabled());
    EXPECT_FALSE(c.AutoToolMeasure.Visible());
    EXPECT_FALSE(c.AutoToolMeasure.Checked());

    c.Sensor.SetChecked(true);
    c.Measure_enable.SetChecked(true);
    EXPECT_TRUE(c.Measure_tool_length.Enabled());
    EXPECT_FALSE(c.AutoToolMeasure.Visible());
}

struct BusyMeasure {
    const char* name;
    std::vector<RunEvent> busy;  // what the console is doing when Measure is clicked
    bool held;
    const char* status;
};

class MeasureWhileBusy : public SpindleToolCommands, public ::testing::WithParamInterface<BusyMeasure> {};

// A program that runs or stands held, the rack tool change and another
// console move own the axes and the work system: nothing is measured,
// stored, selected or moved, and the status line says why.
TEST_P(MeasureWhileBusy, IsRefusedAndSaysWhy) {
    const BusyMeasure& k = GetParam();
    WriteParameters("Current_tool=3\r\nlong3=4\r\n");
    TControl_Unit& c = Start();
    c.Measure_enable.SetChecked(true);
    for (RunEvent event : k.busy) ASSERT_TRUE(c.Run.Change(event));
    if (k.held) c.Run.AskHold();
    c.Axes[2].Position = c.Axes[2].Target = c.Axes[2].EndTarget = -10500;
    const RunState busy = c.Run.State();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->AxisName.SetText("1");
    c.Measure_tool_length.Click();
    EXPECT_EQ(c.Edit1.Text(), k.status);
    EXPECT_EQ(Offsets->AxisName.Text(), "1");
    EXPECT_TRUE(Offsets->CheckBox54.Checked());
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
    EXPECT_EQ(c.Params.GeneralParams.ToolLength[3], 4);
    EXPECT_TRUE(FileHolds(dir, "long3=4"));
    EXPECT_EQ(c.Axes[2].Target, -10500);
    EXPECT_EQ(c.Axes[2].EndTarget, -10500);
    EXPECT_EQ(c.Run.State(), busy) << RunStateName(c.Run.State());
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

INSTANTIATE_TEST_SUITE_P(
    Busy, MeasureWhileBusy,
    ::testing::Values(
        BusyMeasure{"ProgramRunning", {RunEvent::ProgramStarts}, false, "Must not be Running Program"},
        BusyMeasure{"ProgramHeld", {RunEvent::ProgramStarts}, true, "Must not be Running Program"},
        BusyMeasure{"RackToolChange", {RunEvent::ToolChangeBegins}, false, "Must not be Changing Tool"},
        BusyMeasure{"RackToolChangesMove", {RunEvent::ToolChangeBegins, RunEvent::PositioningBegins}, false,
                    "Must not be Changing Tool"},
        BusyMeasure{"PositioningMoveWaitedFor", {RunEvent::PositioningBegins}, false, "Must not be Moving"}),
    named_cases::CaseName{});

TEST_F(SpindleToolCommands, AutoMeasureWithTheSensorAlreadyOnSaysSoAndMeasuresNothing) {
    WriteParameters("Current_tool=3\r\n");
    TControl_Unit& c = Start();
    c.Measure_enable.SetChecked(true);
    c.AutoToolMeasure.SetChecked(true);
    c.Sensor.SetChecked(true);
    Offsets->AxisName.SetText("1");
    c.Measure_tool_length.Click();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Error! Make sure Sensor is Connected");
    EXPECT_EQ(Offsets->AxisName.Text(), "1");
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
}

// Measured by hand, the length is the Z work position in G58 (here machine
// Z -12.5 with G58 at 0) less the reference; the work system that was
// active comes back.
TEST_F(SpindleToolCommands, MeasureByHandStoresTheLengthOfTheToolInTheSpindleInG58) {
    WriteParameters("Current_tool=3\r\nG55Z=-2\r\nG58Z=0\r\nCommZ=0\r\n");
    TControl_Unit& c = Start();
    c.Params.Axis[2].N_Pulses_unit = 1000;
    c.SelectG55();
    c.Axes[2].Position = -10500;  // G55: Z -12.5 mm from machine zero
    c.Axes[2].MachinePosition = -12500;
    c.Measure_enable.SetChecked(true);
    c.Measure_tool_length.Click();
    EXPECT_EQ(Offsets->AxisName.Text(), "3");
    EXPECT_EQ(c.Params.GeneralParams.ToolLength[3], -12.5);
    EXPECT_TRUE(FileHolds(dir, "long3=-12.5"));
    EXPECT_TRUE(Offsets->CheckBox55.Checked());
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
}

// Without the line no positioning move could ever end.
TEST_F(SpindleToolCommands, GetIsRefusedWhenTheMachineIsNotConnected) {
    WriteParameters("Current_tool=3\r\n");
    TControl_Unit& c = Start();
    const uint64_t resets = c.Run.ResetCount();
    c.next_tool.SetText("5");
    c.GET_Tool.Click();
    EXPECT_EQ(c.Edit1.Text(), "Control DISCONECTED");
    EXPECT_EQ(c.Run.ResetCount(), resets);
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 3);
}

}  // namespace
