// The console's Reset, Connect's refusals and the reset counter, without a port.
#include <filesystem>

#include "ConsoleFixture.h"
#include "ErrorBoundary.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using ResetTest = ConsoleFixture;

// One row per Convert value written with the parameters: the unit caption the console and the
// parameters window must show, the jog unit factor and the manual step text.
struct UnitCase {
    const char* name;
    const char* convert;
    const char* units;
    double jogUnitFactor;
    const char* manualStep;
};

class ResetUnitTest : public ConsoleFixture, public ::testing::WithParamInterface<UnitCase> {};

// The same caption must appear both on the console label and in the parameters window.
TEST_P(ResetUnitTest, UnitsComeFromTheXAxisFactor) {
    WriteParameters({}, std::string("Convert=") + GetParam().convert + "\r\n");
    TControl_Unit& c = Start();
    EXPECT_EQ(c.LabelUnits.Caption(), GetParam().units);
    EXPECT_EQ(Vparameters->Units.Caption(), GetParam().units);
    EXPECT_EQ(c.Jog.UnitFactor(), GetParam().jogUnitFactor);
    EXPECT_EQ(c.Tman_step.Text(), GetParam().manualStep);
}

// A factor of 1 gives "Metric mm", jog factor 1 and step "1". A factor of 25.4 gives "Inches", jog
// factor 2.54 and step "0.1". Any other factor, here 10, falls to the unknown-system caption with
// jog factor 1 and step "0.1".
INSTANTIATE_TEST_SUITE_P(Factors, ResetUnitTest,
                         ::testing::Values(UnitCase{"Metric", "1", "Metric mm", 1.0, "1"},
                                           UnitCase{"Inches", "25.4", "Inches", 2.54, "0.1"},
                                           UnitCase{"UnknownFactor", "10", "Unknoun System", 1.0, "0.1"}),
                         CaseName{});

// The file starts the format at two places, "#.00". Reset applies Decimal_Places again, so 0 and
// 5, lying outside 1 to 4, keep "#.00", while 4 gives "#.0000", one zero per place.
TEST_F(ResetTest, DecimalPlacesOutsideOneToFourKeepThePositionFormat) {
    WriteParameters("Decimal_Places=2\r\n");
    TControl_Unit& c = Start();
    EXPECT_EQ(c.Views.PositionFormat(), "#.00");
    for (int places : {0, 5}) {
        c.Params.GeneralParams.Decimal_Places = places;
        c.ResetMachine();
        // Streams the failing value so the message says which one broke.
        EXPECT_EQ(c.Views.PositionFormat(), "#.00") << places;
    }
    c.Params.GeneralParams.Decimal_Places = 4;
    c.ResetMachine();
    EXPECT_EQ(c.Views.PositionFormat(), "#.0000");
}

// An absent axis with zero pulses per unit makes one Reset step fail, while a program is marked
// started and Mcode holds "3". The checks afterwards cover steps on both sides of the failure: the
// buttons, the run flags, the status line and Mcode 999.
TEST_F(ResetTest, AnErrorInTheMiddleStillRunsEveryStepAndIsReportedAfterwards) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Axes[3].Present = false;
    c.Params.Axis[3].N_Pulses_unit = 0;  // the absent axis's word edit divides by it
    c.Run.Change(RunEvent::ProgramStarts);
    VRunMDI->Mcode.SetText("3");
    // False means the error got out of ResetMachine to the guard instead of being swallowed.
    EXPECT_FALSE(RunGuarded([&] { c.ResetMachine(); }));
    EXPECT_TRUE(c.BConnect.Visible());
    EXPECT_TRUE(c.Reset_button.Visible());
    EXPECT_TRUE(Offsets->MeasureX.Visible());
    EXPECT_FALSE(c.Run.ResetRunning());
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_EQ(c.Edit1.Text(), "Reset");
    EXPECT_EQ(VRunMDI->Mcode.Text(), "999");
}

// One open contour block with the point (1,2,3) is closed by the Reset and written next to the
// program as sample.nc.MCL, in the SPLINE form with CRLF line ends. The box is then unticked and
// the editor hidden.
TEST_F(ResetTest, MakeMclClosesAndSavesTheContourText) {
    WriteParameters();
    TControl_Unit& c = Start();
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    EXPECT_TRUE(VGraphicsXYZ->RichEditMCL.Visible());
    VGraphicsXYZ->RichEditMCL.Lines().Clear();
    VGraphicsXYZ->ContourText.OpenBlock();
    VGraphicsXYZ->ContourText.AddPoint(1, 2, 3);
    c.ResetMachine();
    EXPECT_FALSE(VGraphicsXYZ->CheckMCL.Checked());
    EXPECT_FALSE(VGraphicsXYZ->RichEditMCL.Visible());
    EXPECT_EQ(dir.Read("sample.nc.MCL"), "SPLINE[CE=0,\r\nCL={\r\n1,2,3,\r\n}\r\n]\r\n");
    // A second Reset with the box ticked again: the block is closed already.
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    // The second Reset must add no further block or closing bracket: the file stays exactly as the
    // first Reset wrote it.
    c.ResetMachine();
    EXPECT_EQ(dir.Read("sample.nc.MCL"), "SPLINE[CE=0,\r\nCL={\r\n1,2,3,\r\n}\r\n]\r\n");
}

// Program_Name points into a folder that does not exist, so saving the contour text fails. The
// error reaches the guard, yet Run stays visible, the box is unticked and the status line reads
// "Reset".
TEST_F(ResetTest, AContourTextThatCannotBeSavedLeavesTheConsoleUsable) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Params.GeneralParams.Program_Name = dir.File("no-such-folder/part.nc");
    VGraphicsXYZ->CheckMCL.SetChecked(true);
    EXPECT_FALSE(RunGuarded([&] { c.ResetMachine(); }));
    EXPECT_TRUE(c.Run_button.Visible());
    EXPECT_FALSE(VGraphicsXYZ->CheckMCL.Checked());
    EXPECT_EQ(c.Edit1.Text(), "Reset");
}

// A home definition for axis 1 is waiting in Feed mode. DuringNextWait runs the Reset inside
// DefineAxisHome's wait, so the counter rises by exactly one and the request is dropped.
TEST_F(ResetTest, EveryResetCountsAndAWaitingDefineHomeIsAbandoned) {
    WriteParameters();
    TControl_Unit& c = Start();
    const uint64_t before = c.Run.ResetCount();
    c.Jog.RequestHomeDefinition(1);
    VRunMDI->Modal.motion = MotionMode::Feed;
    DuringNextWait([&] { c.ResetMachine(); });
    c.DefineAxisHome(1);
    EXPECT_EQ(c.Run.ResetCount(), before + 1);
    // No frame went out after the Reset (each would show the link messages).
    EXPECT_EQ(c.Edit1.Text(), "Reset");
    EXPECT_FALSE(c.Jog.HomeDefinitionPending(1));
}

// No port is set (ComPort 0): Connect opens nothing, says so and changes
// nothing, not even with the machine-ready input seen.
TEST_F(ResetTest, ConnectWithoutAPortSaysSoAndChangesNothing) {
    WriteParameters();
    TControl_Unit& c = Start();
    const uint64_t before = c.Run.ResetCount();
    // The second pass stores 0x20 in input B; every result must match the first pass with 0.
    for (int32_t inputB : {0, 0x20}) {
        c.Session.StoreInputB(inputB);
        c.ConnectMachine();
        EXPECT_EQ(c.Edit1.Text(), "No COM port set (ComPort 0)");
        EXPECT_EQ(c.Run.ResetCount(), before);
        EXPECT_FALSE(c.Session.Connected());
        // Bit 0x01 of the outputs stays clear in both passes.
        EXPECT_EQ(c.Outputs.Byte() & 0x01, 0);
        EXPECT_FALSE(c.PortOpen());
    }
    // Neither attempt writes anything to ShowList.
    EXPECT_EQ(c.ShowList.Lines().Count(), 0);
}

}  // namespace
