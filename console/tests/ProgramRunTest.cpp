// RUN and HOLD without a port: refusals, the first start with its Reset,
// resuming after a hold, and the single-step pause.
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

class ProgramRunTest : public ConsoleFixture {
protected:
    TControl_Unit& StartConnected() {
        WriteParameters();
        TControl_Unit& c = Start();
        c.Program_list.Lines().Assign({"G0 X1", "G0 X2", "M5"});
        c.Session.NoteConnected();  // accepted by RUN; no port, so no cycle runs meanwhile
        return c;
    }
};

struct Refusal {
    const char* name;
    bool connected;
    bool doorOpen;
    const char* message;
};

class RunRefusalTest : public ConsoleFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunRefusalTest, ARefusedRunChangesNothingButTheStatusLine) {
    WriteParameters();
    TControl_Unit& c = Start();
    if (GetParam().connected) c.Session.NoteConnected();
    else c.Session.NoteDisconnected();
    if (GetParam().doorOpen) c.Pendant.NoteDoorOpen();
    const uint64_t resets = c.Run.ResetCount();
    VRunMDI->SingleStepPause = true;
    c.Run_button.Click();
    EXPECT_EQ(c.Edit1.Text(), GetParam().message);
    EXPECT_EQ(c.Run.ResetCount(), resets);
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_EQ(c.Label11.Caption(), "Error");
    EXPECT_TRUE(VRunMDI->SingleStepPause);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRefusalTest,
    ::testing::Values(Refusal{"Disconnected", false, false, "Control DISCONECTED"},
                      Refusal{"DoorOpenWhileDisconnected", false, true, "Door Open, RUN Prog forbiden"},
                      Refusal{"DoorOpen", true, true, "Door Open, RUN Prog forbiden"}),
    CaseName{});

TEST_F(ProgramRunTest, TheFirstStartResetsAndSetsTheRunUp) {
    TControl_Unit& c = StartConnected();
    c.Show_prog_Check.SetChecked(true);
    VRunMDI->Hide();
    c.Run.SetProgramLine(5);
    const uint64_t resets = c.Run.ResetCount();
    c.Run_button.Click();
    EXPECT_EQ(c.Run.ResetCount(), resets + 1);
    // Fed from the first line on (the Reset), all of it before the first
    // block starts: that block reads the lines behind it. The run starts
    // with the placeholder; the empty line read past the end closes it.
    EXPECT_EQ(VRunMDI->editMDI.Lines().All(), (std::vector<std::string>{"  ", "G0 X1", "G0 X2", "M5", ""}));
    EXPECT_EQ(c.Run.ProgramLine(), 4);
    EXPECT_TRUE(c.Run.ProgramRunning());  // and with it the line feeder
    EXPECT_TRUE(c.Run.MoveActive());
    EXPECT_EQ(c.Run.ProgramLineCount(), 3);
    EXPECT_EQ(c.Label11.Caption(), "To GO");
    EXPECT_EQ(c.Timer_Update.Interval(), 1);
    EXPECT_TRUE(VRunMDI->Visible());
}

TEST_F(ProgramRunTest, RunAfterAHoldResumesWithoutAReset) {
    TControl_Unit& c = StartConnected();
    c.RunProgram();
    c.Run.SetProgramLine(2);
    VRunMDI->editMDI.Lines().Assign({"G0 X1", "G0 X2"});
    c.Button14.Click();
    EXPECT_TRUE(c.Run.HoldAsked());
    c.HoldAxes();  // the cycle's hold job
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_FALSE(c.Run.HoldAsked());
    EXPECT_TRUE(c.Handwheel.RefreshOwed());
    const uint64_t resets = c.Run.ResetCount();
    c.Run_button.Click();
    EXPECT_EQ(c.Run.ResetCount(), resets);
    EXPECT_TRUE(c.Run.MoveActive());
    // The held block is not started again; the lines not yet fed join the queue behind it.
    EXPECT_EQ(VRunMDI->editMDI.Lines().All(), (std::vector<std::string>{"G0 X1", "G0 X2", "M5", ""}));
    EXPECT_EQ(c.Run.ProgramLine(), 4);
}

TEST_F(ProgramRunTest, AResetDuringTheResumingPauseStartsNothing) {
    TControl_Unit& c = StartConnected();
    c.RunProgram();
    c.Run.Change(RunEvent::MoveStops);  // held
    DuringNextWait([&] { c.ResetMachine(); });
    c.RunProgram();
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_FALSE(c.Run.ProgramRunning());
}

TEST_F(ProgramRunTest, RunClearsTheSingleStepPauseEvenWhileAMoveIsActive) {
    TControl_Unit& c = StartConnected();
    c.RunProgram();
    VRunMDI->SingleStepPause = true;
    c.RunProgram();
    EXPECT_FALSE(VRunMDI->SingleStepPause);
}

// A fed line whose G value does not convert once left the run going: every
// cycle fed the same line again and raised the same error, while the
// blocks ahead of it went on moving the axes.
TEST_F(ProgramRunTest, AFedLineThatDoesNotConvertEndsTheRunHoldsTheAxesAndReportsOnce) {
    TControl_Unit& c = StartConnected();
    c.Program_list.Lines().Assign({"G0 X1", "G1.5 X2", "M5"});
    c.Run.SetProgramLineCount(3);
    c.Run.Change(RunEvent::ProgramStarts);
    // No controller: its frames go nowhere, without link errors ending the run.
    c.Link.SetSerial(nullptr);
    c.MachineCycle();  // the two-blank line and line 0
    ASSERT_EQ(c.Run.ProgramLine(), 1);
    // Line 0's rapid has set X going; it stands short of its target.
    c.Axes[0].Position = 400;
    ASSERT_NE(c.Axes[0].Target, 400);
    const uint64_t holds = c.Run.HoldCount();
    EXPECT_NO_THROW(c.MachineCycle());
    EXPECT_FALSE(c.Run.ProgramRunning());
    // The hold went out within the cycle: X is told to stay where it
    // stands. The box waits until the cycle is over.
    EXPECT_EQ(c.Run.HoldCount(), holds + 1);
    EXPECT_EQ(c.Axes[0].Target, 400);
    EXPECT_FALSE(c.Run.HoldAsked());
    EXPECT_TRUE(dialogs.shown.empty());
    timers.AdvanceMs(20);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Line 2 \"G1.5 X2\": '1.5' is not a valid integer value");
    EXPECT_NO_THROW(c.MachineCycle());  // nothing is fed again
    EXPECT_EQ(c.Run.ProgramLine(), 1);
    EXPECT_EQ(VRunMDI->editMDI.Lines().All(), (std::vector<std::string>{"  ", "G0 X1"}));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
