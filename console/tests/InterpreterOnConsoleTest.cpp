// The interpreter on the console itself: what the console makes of the
// commands the interpreter gives through its machine interface. The M codes'
// outputs and messages, the fixture Z of M98 in the offsets window, G92 and
// the work systems through the offsets window, the variables in its edits,
// the home definition of G192,
// the probing latch at a move end, the error boundary of a running program
// and the Reset of the interpreter's registers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConsoleInterpreterFixture.h"

namespace {

using InterpreterOnConsoleTest = ConsoleInterpreterFixture;

TEST_F(InterpreterOnConsoleTest, EachMCodeSwitchesItsOutputAndShowsTheConsolesMessage) {
    struct Case {
        const char* line;
        uint8_t before, after;
        const char* status;
    };
    const Case cases[] = {
        {"M3", 0x00, 0x08, "Spindle FORDWARD"},
        {"M4", 0x08, 0x10, "Spindle REVERSE"},
        {"M3.5", 0x08, 0x10, "Spindle REVERSE"},  // M is rounded: 4
        {"M5", 0x1C, 0x04, "Spindle STOP......"},
        {"M8", 0x00, 0x04, "Coolant ON"},
        {"M9", 0x04, 0x00, "-"},
        {"M10", 0x00, 0x20, "-"},
        {"M11", 0x20, 0x00, "-"},
        {"M12", 0x00, 0x40, "Relay 7 ON"},
        {"M13", 0x40, 0x00, "Relay 7 OFF"},
        {"M14", 0x00, 0x80, "Relay 8 ON"},
        {"M15", 0x80, 0x00, "Relay 8 OFF"},
        {"M2.5", 0x08, 0x08, "-"},  // M2: not a code of the table
        {"M77", 0x08, 0x08, "-"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        c->Outputs.SetByte(k.before);
        c->Edit1.SetText("-");
        Execute(k.line);
        EXPECT_EQ(c->Outputs.Byte(), k.after);
        EXPECT_EQ(c->Edit1.Text(), k.status);
        EXPECT_EQ(mdi->Mcode.Text(), "-1");
    }
}

TEST_F(InterpreterOnConsoleTest, M98StepsTheFixtureZUntilItIsZeroThenEndsTheRun) {
    c->Session.NoteConnected();
    c->Run.Change(RunEvent::ProgramStarts);
    c->Run.Change(RunEvent::MoveGoes);
    c->Run.SetProgramLine(7);
    Offsets->CommZ.SetText("0.5");
    Execute("M98 P-1");
    EXPECT_EQ(Offsets->CommZ.Text(), "0");  // -0.5 is stored as 0
    EXPECT_EQ(c->Run.ProgramLine(), 0);
    EXPECT_TRUE(c->Run.ProgramRunning());
    EXPECT_FALSE(mdi->RestartActive);
    Offsets->CommZ.SetText("3");
    Execute("M98 P-1");
    EXPECT_EQ(Offsets->CommZ.Text(), "2");
    Offsets->CommZ.SetText("0");
    c->Run.SetProgramLine(7);
    c->Outputs.SetByte(0x0C);
    c->Timer_Update.SetEnabled(false);
    Execute("M98 P-1");
    EXPECT_FALSE(c->Run.ProgramRunning());
    EXPECT_EQ(c->Run.ProgramLine(), 0);
    EXPECT_EQ(c->Outputs.Byte(), 0x00);
    EXPECT_TRUE(c->Timer_Update.Enabled());
    EXPECT_TRUE(c->Handwheel.RefreshOwed());
}

// Inside a run, setting a position stores the offsets without the Reset that
// ends a store outside one.
TEST_F(InterpreterOnConsoleTest, G92SetsThePositionFromTheRegisterTextAsDecodedSoFar) {
    c->Run.Change(RunEvent::ProgramStarts);
    mdi->Xaxis.SetText("10");
    DecodeOnly("G91 G92 X5.50 Z1");
    EXPECT_EQ(Offsets->XValue.Text(), "15.5");
    EXPECT_EQ(Offsets->ZValue.Text(), "1");
    DecodeOnly("G90 Y2.000");  // still G92
    EXPECT_EQ(Offsets->YValue.Text(), "2.000");
}

TEST_F(InterpreterOnConsoleTest, WorkSystemSelectionKeepsTheMachineStillAndShowsItsNewCoordinates) {
    c->Params.GeneralParams.OffsetTable[2][1] = 10;   // G55 X
    c->Params.GeneralParams.OffsetTable[2][2] = -2.5; // G55 Y
    c->Axes[0].Position = 20000;
    c->Axes[1].Position = 1000;
    c->Axes[2].Position = 1234;
    DecodeOnly("G55");
    EXPECT_EQ(c->Axes[0].OffsetSteps, 10000);
    EXPECT_EQ(c->Axes[0].Position, 10000);
    EXPECT_EQ(c->Axes[1].Position, 3500);
    EXPECT_EQ(c->Axes[2].Position, 1234);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    EXPECT_EQ(mdi->Yaxis.Text(), "3.5");
    EXPECT_EQ(mdi->Zaxis.Text(), "1.234");
    EXPECT_EQ(mdi->Aaxis.Text(), "0");
    EXPECT_TRUE(Offsets->WorkSystemBox(1)->Checked());
    DecodeOnly("G54 X1");  // words after the selection are in the new system
    EXPECT_EQ(c->Axes[0].Position, 20000);
    EXPECT_EQ(mdi->Xaxis.Text(), "1");
}

TEST_F(InterpreterOnConsoleTest, G192LeavesEachNamedAxisStandingAtItsNewPosition) {
    c->Axes[0].Position = 5000;
    c->Axes[0].OffsetSteps = 200;
    c->Axes[0].Target = 5000;
    Execute("G192 X0");
    EXPECT_FALSE(c->Jog.HomeDefinitionPending(0));
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Rapid);
    // The controller counts the axis as 0 now: in work steps that is -200.
    EXPECT_EQ(c->Axes[0].MachinePosition, 0);
    EXPECT_EQ(c->Axes[0].Position, -200);
    EXPECT_EQ(c->Axes[0].Target, -200);
    EXPECT_EQ(c->Axes[0].EndTarget, -200);
}

TEST_F(InterpreterOnConsoleTest, AProbingMoveEndLatchesTheTouchPointAndRaisesProbeTouched) {
    c->Run.Change(RunEvent::ProbingBegins);
    c->Touch.NoteTouched(false);
    c->Axes[0].EndTarget = c->Axes[0].Position = 1234;
    c->Axes[0].Target = 5000;
    mdi->FeedRate = 1000;
    mdi->MotionProgress();
    EXPECT_FALSE(c->Run.ProbingWaited());
    EXPECT_TRUE(c->Touch.Touched());
    EXPECT_EQ(c->Axes[0].Target, 1234);
    EXPECT_DOUBLE_EQ(c->Touch.Point(0), 1.234);
}

TEST_F(InterpreterOnConsoleTest, AnErrorInABlockHoldsTheAxesEndsTheRunAndShowsOneMessage) {
    RunningWithQueue({"G0 X1", "G1 X10 F-5", "G1 X20"});
    AxesArrived();
    c->MotionProgress();
    EXPECT_TRUE(c->Run.HoldAsked());
    EXPECT_FALSE(c->Run.ProgramRunning());
    EXPECT_FALSE(c->Run.MoveActive());
    EXPECT_EQ(c->Axes[0].Target, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "F-5 is a negative feed");
    // The cycle goes on: the hold is sent, nothing repeats the error.
    c->MachineCycle();
    c->MachineCycle();
    EXPECT_FALSE(c->Run.HoldAsked());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Each variable is the offsets window's edit of its table: an assignment
// writes the edit, a reference reads it back as it stands, stored or not.
TEST_F(InterpreterOnConsoleTest, VariablesAreTheOffsetsWindowsEdits) {
    struct Case {
        const char* number;
        TEdit& edit;
    };
    const Case cases[] = {
        {"1", Offsets->Var(1)},          {"10", Offsets->Var(10)},          {"11", Offsets->Length(1)},
        {"20", Offsets->Length(10)},     {"21", Offsets->Radius(1)},        {"30", Offsets->Radius(10)},
        {"46", Offsets->CommX},          {"49", Offsets->CommA},            {"51", Offsets->WorkOffset(0, 0)},
        {"59", Offsets->WorkOffset(1, 3)}, {"62", Offsets->WorkOffset(2, 1)}, {"68", Offsets->WorkOffset(3, 2)},
        {"71", Offsets->WorkOffset(4, 0)}, {"74", Offsets->WorkOffset(4, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        const std::string value = std::string(k.number) + ".25";
        DecodeOnly(std::string("#") + k.number + "=" + value);
        EXPECT_EQ(k.edit.Text(), value);
        k.edit.SetText("-" + value);  // typed, not stored
        DecodeOnly(std::string("X#") + k.number);
        EXPECT_EQ(mdi->Xaxis.Text(), "-" + value);
    }
}

TEST_F(InterpreterOnConsoleTest, ReadOnlyVariablesShowTheToolThePositionsAndTheProbeLatch) {
    c->Params.GeneralParams.Current_tool = 4;
    c->Axes[1].Position = 1500;
    c->Axes[2].MachinePosition = -2500;
    c->Touch.LatchPoint(3, 7.125);
    DecodeOnly("X#0 Y#32 Z#38 A#44");
    EXPECT_EQ(mdi->Xaxis.Text(), "4");
    EXPECT_EQ(mdi->Yaxis.Text(), "1.5");
    EXPECT_EQ(mdi->Zaxis.Text(), "-2.5");
    EXPECT_EQ(mdi->Aaxis.Text(), "7.125");
}

using InterpreterResetTest = ConsoleFixture;

TEST_F(InterpreterResetTest, ResetPutsTheRegistersAndModalStateToTheirStartAndKeepsTheSurvivors) {
    WriteParameters();
    TControl_Unit& c = Start();
    TVRunMDI& mdi = *VRunMDI;
    // The first activation's own start values.
    for (TEdit* e : {&mdi.Fcode, &mdi.Scode, &mdi.Tcode, &mdi.Rcode, &mdi.Qcode, &mdi.Icode, &mdi.Jcode, &mdi.Pcode})
        EXPECT_EQ(e->Text(), "0") << e->Name();
    c.Params.Axis[0].N_Pulses_unit = 1000;
    c.Axes[0].Position = 1500;
    auto click = std::move(mdi.Search_Window_Check.OnClick);
    mdi.Search_Window_Check.OnClick = nullptr;
    mdi.Search_Window_Check.SetChecked(true);
    mdi.Search_Window_Check.OnClick = std::move(click);
    mdi.editMDI.Lines().Add("G2 G18 G91 G61 G99 G44 G4 G28 X1 N7 D2 H3 K1 M5");
    mdi.DecodeBlock();
    c.ResetMachine();
    const std::vector<std::pair<TEdit*, const char*>> expected = {
        {&mdi.Gcode, "0"}, {&mdi.Gnext, "0"}, {&mdi.Ncode, "0"}, {&mdi.Dcode, "0"}, {&mdi.Dnext, "0"},
        {&mdi.Hcode, "0"}, {&mdi.Hnext, "0"}, {&mdi.Kcode, "0.5"}, {&mdi.Mcode, "999"}, {&mdi.Xaxis, "1.5"},
        {&mdi.Xlast, "1.5"}, {&mdi.Xnext, "1.5"}, {&mdi.ActiveLine, ""}, {&mdi.NextLine, ""}};
    for (const auto& [edit, text] : expected) EXPECT_EQ(edit->Text(), text) << edit->Name();
    EXPECT_EQ(mdi.editMDI.Lines().Count(), 0);
    EXPECT_EQ(mdi.Modal.motion, MotionMode::Rapid);
    EXPECT_EQ(mdi.Modal.plane, Plane::XY);
    EXPECT_EQ(mdi.Modal.distance, DistanceMode::Absolute);
    EXPECT_FALSE(mdi.Modal.exactStop);
    EXPECT_FALSE(mdi.DwellActive);
    EXPECT_FALSE(mdi.Search_Window_Check.Checked());
    // G98/G99, G43/G44/G49 and the G28 axes survive a Reset.
    EXPECT_EQ(mdi.Modal.returnLevel, ReturnLevel::R);
    EXPECT_EQ(mdi.Modal.toolLengthSign, ToolLengthSign::Minus);
    EXPECT_TRUE(mdi.Modal.returnAxis[0]);
}

}  // namespace
