// The block queue: feeding program lines from the machine cycle, the block
// change with the end of a run and single-step, and the block search with
// RUN, on the real console windows without a port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "Errors.h"

namespace {

// Starts the real console after WriteParameters with a program in its list, then reads the block
// queue back from the MDI window's edit.
class BlockQueueTest : public ConsoleFixture {
protected:
    TControl_Unit& StartWithProgram(const std::vector<std::string>& lines) {
        WriteParameters();
        TControl_Unit& c = Start();
        c.Program_list.Lines().Assign(lines);
        // The run is told the line count; with three lines, ProgramLine stands at 4 once the end
        // has been fetched.
        c.Run.SetProgramLineCount(c.Program_list.Lines().Count());
        return c;
    }
    std::vector<std::string> Queue() const { return VRunMDI->editMDI.Lines().All(); }
};

TEST_F(BlockQueueTest, AProgramOfThreeLinesIsFedBehindTheTwoBlankLineAndEndsWithAnEmptyLine) {
    TControl_Unit& c = StartWithProgram({"G0 X1", "G1 X2 F100", "M5"});
    for (int cycle = 0; cycle < 6; ++cycle) c.FeedBlockQueue();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"  ", "G0 X1", "G1 X2 F100", "M5", ""}));
    EXPECT_EQ(c.Run.ProgramLine(), 4);  // ProgramLineCount + 1 fetches
}

TEST_F(BlockQueueTest, AFullQueueTakesNoLine) {
    std::vector<std::string> program(20, "G0 X1");
    TControl_Unit& c = StartWithProgram(program);
    for (int cycle = 0; cycle < 20; ++cycle) c.FeedBlockQueue();
    EXPECT_EQ(Queue().size(), 8u);
    EXPECT_EQ(c.Run.ProgramLine(), 7);  // the two-blank line came with line 0
}

TEST_F(BlockQueueTest, TheFeederReadsMotionPlaneAndPointsOutsideComments) {
    // The words inside parentheses (G41, G19, X9) must be skipped, so the plane stays XZ from G18,
    // compensation stays off and X stays 1.5. FeedPoints[axis][1] holds the coordinate text of the
    // line just fed.
    TControl_Unit& c = StartWithProgram({"G18 G2 X1.5 (G41 G19 X9) Y-2 Z3", "(MAIN) G0 Y7"});
    c.FeedBlockQueue();
    TVRunMDI& mdi = *VRunMDI;
    EXPECT_EQ(mdi.FeederModal.plane, Plane::XZ);
    EXPECT_EQ(mdi.FeederModal.motion, MotionMode::ClockwiseArc);
    EXPECT_EQ(mdi.FeederModal.compSide, CompSide::Off);
    EXPECT_EQ(mdi.FeedPoints[0][1], "1.5");
    EXPECT_EQ(mdi.FeedPoints[1][1], "-2");
    EXPECT_EQ(mdi.FeedPoints[2][1], "3");
    c.FeedBlockQueue();
    EXPECT_EQ(mdi.FeederModal.motion, MotionMode::Rapid);
    EXPECT_EQ(mdi.FeedPoints[1][1], "7");
    EXPECT_EQ(mdi.FeederModal.previousMotion, MotionMode::ClockwiseArc);  // the line before's
}

// The Reset switches the feeder's compensation off; what else it saw of the
// lines fed stays until the next run's first line sets it again.
TEST_F(BlockQueueTest, AResetSwitchesTheFeedersCompensationOffAndKeepsItsPlane) {
    TControl_Unit& c = StartWithProgram({"G18 G0 X1", "G42 G1 X2 F100"});
    c.FeedBlockQueue();
    c.FeedBlockQueue();
    TVRunMDI& mdi = *VRunMDI;
    ASSERT_EQ(mdi.FeederModal.compSide, CompSide::Right);
    c.ResetMachine();
    EXPECT_EQ(mdi.FeederModal.compSide, CompSide::Off);
    EXPECT_EQ(mdi.FeederModal.plane, Plane::XZ);
    EXPECT_EQ(mdi.FeederModal.motion, MotionMode::Feed);
}

TEST_F(BlockQueueTest, ADWordSelectsTheToolRadiusWhenItsLineIsFed) {
    TControl_Unit& c = StartWithProgram({"G0 X1", "G1 X2 D2 F100"});
    // D2 picks entry 2 of the tool table; 1.2345 comes back as 1.234, the radius held to three
    // decimals, as soon as the line is fed.
    c.Params.GeneralParams.ToolRadius[2] = 1.2345;
    c.FeedBlockQueue();
    EXPECT_EQ(c.Tool.CutterRadius(), 0);
    c.FeedBlockQueue();  // long before the line is executed
    EXPECT_EQ(c.Tool.CutterRadius(), 1.234);
}

TEST_F(BlockQueueTest, ANonIntegerGValueInAFedLineIsAConversionError) {
    StartWithProgram({"G1.5 X1"});
    try {
        // Fetched directly, the error names the line counting from 1 and quotes it whole when it
        // is short.
        VRunMDI->FetchProgramLine();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Line 1 \"G1.5 X1\": '1.5' is not a valid integer value");
    }
}

// A G value of 10 MiB in a fed line: the message quotes the line's first 80
// characters and the value's first 20.
TEST_F(BlockQueueTest, AHugeGValueInAFedLineGivesAShortMessage) {
    // 10u << 20 is 10 MiB of fives. The quoted line is "G1." and 77 fives, 80 characters in all,
    // and the value is "1." and 18 fives, 20 characters; each is followed by "...".
    StartWithProgram({"G1." + std::string(10u << 20, '5') + " X1"});
    try {
        VRunMDI->FetchProgramLine();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Line 1 \"G1." + std::string(77, '5') +
                                             "...\": '1.555555555555555555...' is not a valid integer value");
    }
}

// The radius is the console's, from the tool table by the line's D word.
TEST_F(BlockQueueTest, UnderCompensationTheLineEntersOffsetByTheToolRadius) {
    // The entry move ends beside X10 Y0, offset to the left of the next move's +Y direction: X =
    // 10 - 1.5 = 8.5. The queued text puts the rewritten point first, without spaces, then the
    // line's other words.
    TControl_Unit& c = StartWithProgram({"G41 D2 G1 X10 Y0 F100", "X10 Y10"});
    c.Params.GeneralParams.ToolRadius[2] = 1.5;
    c.FeedBlockQueue();
    EXPECT_EQ(c.Tool.CutterRadius(), 1.5);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"  ", "X8.5Y0G41 D2 G1 F100"}));
}

// Left running, every cycle would feed the line again and repeat the error.
TEST_F(BlockQueueTest, UnderCompensationAPointThatDoesNotConvertEndsTheRunWithOneMessage) {
    TControl_Unit& c = StartWithProgram({"G41 G1 X1 F100", "X2.5.1"});
    c.Run.Change(RunEvent::ProgramStarts);
    c.Run.Change(RunEvent::MoveGoes);
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Feeding only while the run lasts, as the machine cycle does: the first failure ends the
        // run, so later cycles add no second message.
        if (c.Run.ProgramRunning()) c.FeedBlockQueue();  // as the machine cycle feeds
    }
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(c.Run.ProgramLine(), 0);
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_TRUE(c.Run.HoldAsked());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The fed line is refused: it is offset toward the next line's point.
    EXPECT_EQ(dialogs.shown[0].text, "Line 1 \"G41 G1 X1 F100\": '2.5.1' is not a valid floating point value");
}

TEST_F(BlockQueueTest, NextBlockDropsTheActiveLineOnlyWhileAMoveIsActive) {
    TControl_Unit& c = StartWithProgram({});
    TVRunMDI& mdi = *VRunMDI;
    mdi.editMDI.Lines().Assign({"  ", "N10", "N20"});
    c.Run.Change(RunEvent::MoveStops);
    // With the move stopped, NextBlock leaves both the queue and the active line as they were.
    mdi.NextBlock();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"  ", "N10", "N20"}));
    EXPECT_EQ(mdi.ActiveLine.Text(), "  ");

    mdi.BlockTarget[0] = 4.5;
    mdi.Xaxis.SetText("4.5");
    mdi.Gcode.SetText("1");
    // Once the move goes, the front line is dropped and the next two show as active and next. The
    // current X and G texts move to Xlast and Glast, the block target becomes the path's point,
    // and Mcode shows -1.
    c.Run.Change(RunEvent::MoveGoes);
    mdi.NextBlock();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"N10", "N20"}));
    EXPECT_EQ(mdi.ActiveLine.Text(), "N10");
    EXPECT_EQ(mdi.NextLine.Text(), "N20");
    EXPECT_EQ(mdi.Xlast.Text(), "4.5");
    EXPECT_EQ(mdi.Glast.Text(), "1");
    EXPECT_EQ(mdi.PathPoints[0][0], 4.5);
    EXPECT_EQ(mdi.Mcode.Text(), "-1");
}

TEST_F(BlockQueueTest, NextBlockDoesNothingOnAnEmptyQueueOrDuringASingleStepPause) {
    TControl_Unit& c = StartWithProgram({});
    TVRunMDI& mdi = *VRunMDI;
    c.Run.Change(RunEvent::MoveGoes);
    c.Run.Change(RunEvent::ProgramStarts);
    // An empty queue leaves the run going; the run ends only when dropping a block empties the
    // queue, as the next test shows.
    mdi.NextBlock();
    EXPECT_TRUE(c.Run.ProgramRunning());
    mdi.editMDI.Lines().Assign({"N1", "N2"});
    mdi.SingleStepPause = true;
    mdi.NextBlock();
    EXPECT_EQ(Queue().size(), 2u);
}

TEST_F(BlockQueueTest, TheRunEndsWhenTheQueueRunsEmptyAndSingleStepPausesAfterEachBlock) {
    TControl_Unit& c = StartWithProgram({});
    TVRunMDI& mdi = *VRunMDI;
    c.SingleStep.SetChecked(true);
    mdi.editMDI.Lines().Assign({"N1", ""});
    c.Run.Change(RunEvent::ProgramStarts);
    c.Run.Change(RunEvent::MoveGoes);
    // With single step checked, the first block sets the pause and the run goes on. Clearing the
    // pause and letting the move go again lets the next drop take the last line, which empties the
    // queue and ends the run.
    mdi.NextBlock();
    EXPECT_TRUE(mdi.SingleStepPause);
    EXPECT_TRUE(c.Run.ProgramRunning());
    mdi.SingleStepPause = false;
    c.Run.Change(RunEvent::MoveGoes);
    mdi.NextBlock();
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_FALSE(c.Run.MoveActive());
}

TEST_F(BlockQueueTest, AFailingBlockEndsTheRunHoldsTheAxesAndReportsTheErrorOnce) {
    TControl_Unit& c = StartWithProgram({});
    TVRunMDI& mdi = *VRunMDI;
    mdi.editMDI.Lines().Assign({"  ", "GX1", "G0 X1"});
    c.Run.Change(RunEvent::ProgramStarts);
    c.Run.Change(RunEvent::MoveGoes);
    // "GX1" has a G word without a value. Dropping the two-blank line makes it the block, which
    // throws; the run then ends and a hold is asked.
    EXPECT_THROW(mdi.NextBlock(), Exception);
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_TRUE(c.Run.HoldAsked());
    EXPECT_EQ(Queue().front(), "GX1");  // nothing after it ran
}

TEST_F(BlockQueueTest, TheSearchFindsTheLineAndHoldsTheRunThere) {
    std::vector<std::string> program;
    for (int i = 0; i < 20; ++i) program.push_back("N" + std::to_string(i * 10 - 90) + " G0 X" + std::to_string(i));
    program[0] = "(MAIN PROGRAM) G0 X0";
    program[5] = "G0 X5 (N30 is further down)";
    TControl_Unit& c = StartWithProgram(program);
    TVRunMDI& mdi = *VRunMDI;
    c.Params.Axis[0].N_Pulses_unit = 1000;
    // At 1000 pulses per unit, 2500 pulses show as X 2.5 once the search holds the run.
    c.Axes[0].Position = 2500;
    c.Session.NoteConnected();          // RUN accepted; no port, so no cycle feeds meanwhile
    mdi.Search_window.SetText("30");
    mdi.Search_Window_Check.SetChecked(true);
    EXPECT_EQ(c.Run.ProgramLine(), 12);
    EXPECT_FALSE(mdi.Search_Window_Check.Checked());
    EXPECT_FALSE(mdi.SearchActive);
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_TRUE(c.Run.ProgramRunning());  // and with it the line feeder
    EXPECT_FALSE(c.Run.MoveActive());
    EXPECT_TRUE(c.Run.HoldAsked());
    EXPECT_EQ(mdi.Xaxis.Text(), "2.5");
    EXPECT_EQ(mdi.EditSize.Caption(), "12 lines");
    // Two cycles feed the found line and the one after it, with no two-blank line ahead of them.
    c.FeedBlockQueue();
    c.FeedBlockQueue();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"N30 G0 X12", "N40 G0 X13"}));
}

TEST_F(BlockQueueTest, ASearchForAMissingNumberEndsWithEndOfProgram) {
    // N99 stands only in a comment and after a semicolon, so no line matches. The search passes
    // all 3 lines, ProgramLine ends at 4, and the queue is replaced by the end message.
    TControl_Unit& c = StartWithProgram({"N10 X1", "(N99) X2", "N20 X3 ; N99"});
    VRunMDI->editMDI.Lines().Assign({"old"});
    VRunMDI->Search_window.SetText("99");
    VRunMDI->Search_Window_Check.SetChecked(true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"End of Program"}));
    EXPECT_EQ(c.Run.ProgramLine(), 4);
    EXPECT_TRUE(VRunMDI->SearchRestart);
    EXPECT_FALSE(c.Run.ProgramRunning());
}

TEST_F(BlockQueueTest, ASearchOutsideARunWithTheMachineDisconnectedIsHeldAtTheLine) {
    TControl_Unit& c = StartWithProgram({"N10 X1", "N20 X2"});
    VRunMDI->Search_window.SetText("20");
    VRunMDI->Search_Window_Check.SetChecked(true);
    // Without NoteConnected the status line reports the disconnection, yet the search still holds
    // the run at index 1, the N20 line.
    EXPECT_EQ(c.Edit1.Text(), "Control DISCONECTED");
    EXPECT_EQ(c.Run.ProgramLine(), 1);
    EXPECT_TRUE(c.Run.HoldAsked());
    EXPECT_FALSE(c.Run.MoveActive());
}

TEST_F(BlockQueueTest, UncheckingSearchesNothingAndTheCloseButtonOnlyHidesTheWindow) {
    TControl_Unit& c = StartWithProgram({"N10 X1"});
    VRunMDI->Show();
    c.Run.Change(RunEvent::ProgramStarts);
    VRunMDI->Search_Window_Check.SetChecked(false);
    EXPECT_FALSE(VRunMDI->SearchRestart);
    // The close button hides the window and leaves the run going, under the caption Cancel.
    VRunMDI->BitBtn1.Click();
    EXPECT_FALSE(VRunMDI->Visible());
    EXPECT_TRUE(c.Run.ProgramRunning());
    EXPECT_EQ(VRunMDI->BitBtn1.Caption(), "Cancel");
}

}  // namespace
