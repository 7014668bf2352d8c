// The progress hook: when a move has ended, the hand-over of a followed
// line, the console's own waits, and the error boundary of a running program.
#include <limits>

#include "MotionFixture.h"

namespace {

using MotionProgressTest = MotionFixture;

TEST_F(MotionProgressTest, AMoveEndsWithinTheFeedThresholdOrOnTheStatusBits) {
    struct Case {
        double feed;
        int32_t positionX;
        uint8_t status;
        bool ended;
    };
    // F1000, 100 %, Dist_to_end_line 0.1: a threshold of 1 step.
    const Case cases[] = {
        {1000, 9998, 0x00, false}, {1000, 9999, 0x00, true}, {1000, 10001, 0x00, true},
        {0, 9999, 0x00, false},    {0, 10000, 0x00, true},   {0, 5000, 0x04, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.positionX);
        c->WaitForMove = true;
        mdi->FeedRate = k.feed;
        for (int n = 0; n < 4; ++n) {
            c->Axes[n].EndTarget = n == 0 ? 10000 : 0;
            c->Axes[n].Position = n == 0 ? k.positionX : 0;
            c->AxisStatus[n] = k.status;
        }
        c->AxisStatus[1] = c->AxisStatus[2] = c->AxisStatus[3] = 0x04;
        mdi->MotionProgress();
        EXPECT_EQ(!c->WaitForMove, k.ended);
    }
}

TEST_F(MotionProgressTest, TheRemainingDistanceIsSummedWithoutWrapping) {
    c->WaitForMove = true;
    mdi->FeedRate = 1000;
    c->Axes[0].EndTarget = std::numeric_limits<int32_t>::max();
    c->Axes[0].Position = std::numeric_limits<int32_t>::min();
    c->Axes[1].EndTarget = std::numeric_limits<int32_t>::min();
    c->Axes[1].Position = std::numeric_limits<int32_t>::max();
    mdi->MotionProgress();
    EXPECT_TRUE(c->WaitForMove);
}

TEST_F(MotionProgressTest, DuringASingleStepPauseOnlyTheStatusBitsEndAMove) {
    c->WaitForMove = true;
    mdi->FeedRate = 1000;
    mdi->SingleStepPause = true;
    mdi->MotionProgress();  // standing at the end point, no status bits
    EXPECT_TRUE(c->WaitForMove);
    for (uint8_t& status : c->AxisStatus) status = 0x04;
    mdi->MotionProgress();
    EXPECT_FALSE(c->WaitForMove);
}

TEST_F(MotionProgressTest, AProbingMoveEndLatchesTheTouchPointAndRaisesProbeTouched) {
    c->ProbeCycleActive = true;
    c->ProbeTouched = false;
    c->Axes[0].EndTarget = c->Axes[0].Position = 1234;
    c->Axes[0].Target = 5000;
    mdi->FeedRate = 1000;
    mdi->MotionProgress();
    EXPECT_FALSE(c->ProbeCycleActive);
    EXPECT_TRUE(c->ProbeTouched);
    EXPECT_EQ(c->Axes[0].Target, 1234);
    EXPECT_DOUBLE_EQ(c->TouchPoint[0], 1.234);
}

// A G01 X10 F1000 block with a collinear block after it: the target is the
// raw end for one frame, then led 0.5 mm ahead, and the next block starts
// while the axes are still 0.5 mm short.
TEST_F(MotionProgressTest, AFollowedLineHandsOverHalfAMillimetreBeforeItsEnd) {
    RunningWithQueue({"  ", "G1 X10 F1000", "G1 X20", "G1 X30"});
    AxesArrived();
    mdi->MotionProgress();  // drops the two-blank line, starts G1 X10
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    EXPECT_EQ(c->Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->FollowActive);
    for (uint8_t& status : c->AxisStatus) status = 0;
    mdi->MotionProgress();
    EXPECT_EQ(c->Axes[0].Target, 500);
    c->Axes[0].Position = 9400;
    mdi->MotionProgress();
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    c->Axes[0].Position = 9500;
    mdi->MotionProgress();
    EXPECT_EQ(mdi->Xaxis.Text(), "20");
    EXPECT_EQ(c->Axes[0].EndTarget, 20000);
}

TEST_F(MotionProgressTest, UnderG61TheNextBlockWaitsForTheMoveEnd) {
    RunningWithQueue({"  ", "G61 G1 X10 F1000", "G1 X20"});
    AxesArrived();
    mdi->MotionProgress();
    for (uint8_t& status : c->AxisStatus) status = 0;
    c->Axes[0].Position = 9500;
    mdi->MotionProgress();  // following ends, no hand-over
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    c->Axes[0].Position = 9999;
    mdi->MotionProgress();
    EXPECT_EQ(mdi->Xaxis.Text(), "20");
}

// A positioning or probing move of the console during a program (the run
// held with its line still being followed) is not the program's move: its
// end starts no block, and the held line does not take its targets.
TEST_F(MotionProgressTest, TheConsolesOwnMovesStartNoProgramBlock) {
    RunningWithQueue({"  ", "G1 X10 F1000", "G1 X20"});
    AxesArrived();
    mdi->MotionProgress();
    ASSERT_TRUE(mdi->FollowActive);
    c->MoveActive = false;  // held
    for (uint8_t& status : c->AxisStatus) status = 0;
    c->Axes[1].Target = c->Axes[1].EndTarget = 3000;  // the console's positioning move
    c->Axes[0].Target = 0;
    c->WaitForMove = true;
    mdi->MotionProgress();
    EXPECT_TRUE(c->WaitForMove);
    EXPECT_EQ(c->Axes[0].Target, 0);
    c->Axes[1].Position = 3000;
    c->Axes[0].EndTarget = 0;
    mdi->MotionProgress();
    EXPECT_FALSE(c->WaitForMove);
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 2);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    c->ProbeCycleActive = true;
    mdi->MotionProgress();
    EXPECT_FALSE(c->ProbeCycleActive);
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 2);
}

// The end of a program waits for the move under way: meanwhile the hook
// steps the line, hands over to no block and only reports the move's end.
TEST_F(MotionProgressTest, WhileABlockWaitsForItsMoveTheHookReportsTheEndAndStartsNoBlock) {
    RunningWithQueue({"  ", "G1 X10 F1000", "G1 X20"});
    AxesArrived();
    mdi->MotionProgress();
    ASSERT_TRUE(mdi->FollowActive);
    ASSERT_TRUE(mdi->ContinuousBlock);
    for (uint8_t& status : c->AxisStatus) status = 0;
    mdi->MoveEndWait = true;
    c->Axes[0].Position = 9500;
    mdi->MotionProgress();  // following ends: no hand-over
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_EQ(c->Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->MoveEndWait);
    c->Axes[0].Position = 9990;
    mdi->MotionProgress();
    EXPECT_TRUE(mdi->MoveEndWait);
    c->Axes[0].Position = 10000;
    c->AxisStatus[0] = 0x04;
    mdi->MotionProgress();
    EXPECT_FALSE(mdi->MoveEndWait);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 2);
}

// RUN after a hold, which left every target at its position: a rapid or a
// line whose following has ended gets its end point back; a line still
// being followed takes its next point at its next step.
TEST_F(MotionProgressTest, RunResumesTheHeldBlockFromWhereTheAxesStand) {
    struct Case {
        const char* name;
        const char* block;
        bool following;
        int32_t targetX;
    };
    const Case cases[] = {
        {"rapid", "G0 X10", false, 10000},
        {"followed line", "G1 X10 F1000", true, 4000},
        {"line after its following", "G1 X10 F1000", false, 10000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Execute(k.block);
        mdi->FollowActive = k.following;
        c->MoveActive = false;
        for (int n = 0; n < 4; ++n) c->Axes[n].Target = c->Axes[n].Position = n == 0 ? 4000 : 0;
        for (int n = 0; n < 4; ++n) c->Axes[n].Speed = 0;
        mdi->ResumeBlock();
        EXPECT_EQ(c->Axes[0].Target, k.targetX);
        EXPECT_EQ(c->Axes[1].Target, 0);
        if (!k.following) {
            EXPECT_TRUE(c->MoveActive);
            EXPECT_NE(c->Axes[0].Speed, 0);
        }
    }
}

// RUN while the spindle is still off: the interlock refuses the resumed line
// again before anything goes out, and no move end can drop the block.
TEST_F(MotionProgressTest, ResumingALineTheSpindleInterlockStillRefusesMovesNothing) {
    Execute("G1 X10 F1000");
    mdi->FollowActive = false;
    c->ProgramRunning = true;
    c->SPL_Interlock.SetChecked(true);
    c->SpindleOn = false;
    for (int n = 0; n < 4; ++n) c->Axes[n].Target = c->Axes[n].Position = n == 0 ? 4000 : 0;
    c->MoveActive = true;  // as RUN sets it before resuming
    mdi->ResumeBlock();
    EXPECT_EQ(c->Axes[0].Target, 4000);
    EXPECT_EQ(c->Axes[0].EndTarget, 10000);
    EXPECT_FALSE(c->MoveActive);
    EXPECT_TRUE(c->HoldRequest);
}

TEST_F(MotionProgressTest, AnErrorInABlockHoldsTheAxesEndsTheRunAndShowsOneMessage) {
    RunningWithQueue({"G0 X1", "G1 X10 F-5", "G1 X20"});
    AxesArrived();
    c->MotionProgress();
    EXPECT_TRUE(c->HoldRequest);
    EXPECT_FALSE(c->ProgramRunning);
    EXPECT_FALSE(c->MoveActive);
    EXPECT_EQ(c->Axes[0].Target, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "F-5 is a negative feed");
    // The cycle goes on: the hold is sent, nothing repeats the error.
    c->MachineCycle();
    c->MachineCycle();
    EXPECT_FALSE(c->HoldRequest);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
