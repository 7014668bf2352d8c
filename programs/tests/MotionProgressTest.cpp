// The progress hook: when a move has ended, the hand-over of a followed
// line, the console's own waits, and RUN's resumption of a held block.
#include <limits>
#include <string>
#include <vector>

#include "MotionFixture.h"

namespace {

using MotionProgressTest = MotionFixture;

TEST_F(MotionProgressTest, AMoveEndsWithinTheFeedThresholdOrOnTheStatusBits) {
    struct Case {
        double feed;
        int32_t positionX;
        bool moveComplete;
        bool ended;
    };
    // F1000, 100 %, Dist_to_end_line 0.1: a threshold of 1 step.
    const Case cases[] = {
        {1000, 9998, false, false}, {1000, 9999, false, true}, {1000, 10001, false, true},
        {0, 9999, false, false},    {0, 10000, false, true},   {0, 5000, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.positionX);
        state.ConsoleMoveUnderWay = true;
        mdi->FeedRate = k.feed;
        for (int n = 0; n < 4; ++n) {
            state.Axes[n].EndTarget = n == 0 ? 10000 : 0;
            state.Axes[n].Position = n == 0 ? k.positionX : 0;
            state.Axes[n].MoveComplete = n == 0 ? k.moveComplete : true;
        }
        mdi->MotionProgress();
        EXPECT_EQ(!state.ConsoleMoveUnderWay, k.ended);
    }
}

TEST_F(MotionProgressTest, TheRemainingDistanceIsSummedWithoutWrapping) {
    state.ConsoleMoveUnderWay = true;
    mdi->FeedRate = 1000;
    state.Axes[0].EndTarget = std::numeric_limits<int32_t>::max();
    state.Axes[0].Position = std::numeric_limits<int32_t>::min();
    state.Axes[1].EndTarget = std::numeric_limits<int32_t>::min();
    state.Axes[1].Position = std::numeric_limits<int32_t>::max();
    mdi->MotionProgress();
    EXPECT_TRUE(state.ConsoleMoveUnderWay);
}

TEST_F(MotionProgressTest, DuringASingleStepPauseOnlyTheStatusBitsEndAMove) {
    state.ConsoleMoveUnderWay = true;
    mdi->FeedRate = 1000;
    mdi->SingleStepPause = true;
    mdi->MotionProgress();  // standing at the end point, no status bits
    EXPECT_TRUE(state.ConsoleMoveUnderWay);
    for (RecordedAxis& axis : state.Axes) axis.MoveComplete = true;
    mdi->MotionProgress();
    EXPECT_FALSE(state.ConsoleMoveUnderWay);
}

// A G01 X10 F1000 block with a collinear block after it: the target is the
// raw end for one frame, then led 0.5 mm ahead, and the next block starts
// while the axes are still 0.5 mm short.
TEST_F(MotionProgressTest, AFollowedLineHandsOverHalfAMillimetreBeforeItsEnd) {
    RunningWithQueue({"  ", "G1 X10 F1000", "G1 X20", "G1 X30"});
    AxesArrived();
    mdi->MotionProgress();  // drops the two-blank line, starts G1 X10
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    EXPECT_EQ(state.Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->FollowActive);
    AxesMoving();
    mdi->MotionProgress();
    EXPECT_EQ(state.Axes[0].Target, 500);
    state.Axes[0].Position = 9400;
    mdi->MotionProgress();
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    state.Axes[0].Position = 9500;
    mdi->MotionProgress();
    EXPECT_EQ(mdi->Xaxis.Text(), "20");
    EXPECT_EQ(state.Axes[0].EndTarget, 20000);
}

TEST_F(MotionProgressTest, UnderG61TheNextBlockWaitsForTheMoveEnd) {
    RunningWithQueue({"  ", "G61 G1 X10 F1000", "G1 X20"});
    AxesArrived();
    mdi->MotionProgress();
    AxesMoving();
    state.Axes[0].Position = 9500;
    mdi->MotionProgress();  // following ends, no hand-over
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
    state.Axes[0].Position = 9999;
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
    state.MoveActive = false;  // held
    AxesMoving();
    state.Axes[1].Target = state.Axes[1].EndTarget = 3000;  // the console's positioning move
    state.Axes[0].Target = 0;
    state.ConsoleMoveUnderWay = true;
    mdi->MotionProgress();
    EXPECT_TRUE(state.ConsoleMoveUnderWay);
    EXPECT_EQ(state.Axes[0].Target, 0);
    state.Axes[1].Position = 3000;
    state.Axes[0].EndTarget = 0;
    machine.trace.clear();
    mdi->MotionProgress();
    EXPECT_EQ(machine.trace, std::vector<std::string>{"move end"});
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 2);
    EXPECT_EQ(mdi->Xaxis.Text(), "10");
}

// The end of a program waits for the move under way: meanwhile the hook
// steps the line, hands over to no block and only reports the move's end.
TEST_F(MotionProgressTest, WhileABlockWaitsForItsMoveTheHookReportsTheEndAndStartsNoBlock) {
    RunningWithQueue({"  ", "G1 X10 F1000", "G1 X20"});
    AxesArrived();
    mdi->MotionProgress();
    ASSERT_TRUE(mdi->FollowActive);
    ASSERT_TRUE(mdi->ContinuousBlock);
    AxesMoving();
    mdi->MoveEndWait = true;
    state.Axes[0].Position = 9500;
    mdi->MotionProgress();  // following ends: no hand-over
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_EQ(state.Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->MoveEndWait);
    state.Axes[0].Position = 9990;
    mdi->MotionProgress();
    EXPECT_TRUE(mdi->MoveEndWait);
    state.Axes[0].Position = 10000;
    state.Axes[0].MoveComplete = true;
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
        state.MoveActive = false;
        for (int n = 0; n < 4; ++n) state.Axes[n].Target = state.Axes[n].Position = n == 0 ? 4000 : 0;
        for (RecordedAxis& axis : state.Axes) axis.Speed = 0;
        mdi->ResumeBlock();
        EXPECT_EQ(state.Axes[0].Target, k.targetX);
        EXPECT_EQ(state.Axes[1].Target, 0);
        if (!k.following) {
            EXPECT_TRUE(state.MoveActive);
            EXPECT_NE(state.Axes[0].Speed, 0);
        }
    }
}

// RUN while the spindle is still off: the interlock refuses the resumed line
// again before anything goes out, and no move end can drop the block.
TEST_F(MotionProgressTest, ResumingALineTheSpindleInterlockStillRefusesMovesNothing) {
    Execute("G1 X10 F1000");
    mdi->FollowActive = false;
    state.ProgramRunning = true;
    state.SpindleInterlock = true;
    state.SpindleOn = false;
    for (int n = 0; n < 4; ++n) state.Axes[n].Target = state.Axes[n].Position = n == 0 ? 4000 : 0;
    state.MoveActive = true;  // as RUN sets it before resuming
    mdi->ResumeBlock();
    EXPECT_EQ(state.Axes[0].Target, 4000);
    EXPECT_EQ(state.Axes[0].EndTarget, 10000);
    EXPECT_FALSE(state.MoveActive);
    EXPECT_TRUE(state.HoldRequest);
}

}  // namespace
