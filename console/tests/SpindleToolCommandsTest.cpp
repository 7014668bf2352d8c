// The spindle panel's tool commands without a machine: SET names the tool in
// the spindle and saves it; the Measure box enables "Measure" and shows
// "Auto"; Measure and GET refuse what they cannot do before anything moves
// or is stored.
#include <string>

#include "ConsoleFixture.h"
#include "Errors.h"
#include "Offsets.h"

namespace {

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

// A program that runs, or stands held, owns the axes and the work system.
TEST_F(SpindleToolCommands, MeasureIsRefusedWhileAProgramRunsOrIsHeld) {
    WriteParameters("Current_tool=3\r\n");
    TControl_Unit& c = Start();
    c.Measure_enable.SetChecked(true);
    c.Run.Change(RunEvent::ProgramStarts);
    c.Run.AskHold();
    const uint64_t resets = c.Run.ResetCount();
    Offsets->AxisName.SetText("1");
    c.Measure_tool_length.Click();
    EXPECT_EQ(c.Edit1.Text(), "Must not be Running Program");
    EXPECT_EQ(Offsets->AxisName.Text(), "1");
    EXPECT_TRUE(Offsets->CheckBox54.Checked());
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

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
