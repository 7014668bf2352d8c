// The block executor: the M code table's effect on the outputs and flags,
// the arc senses, the dwell, and the blocks that must move nothing: a bad
// block, an empty line, a block without axis words under an arc or a canned
// cycle, a G192 after its home definition, and a block whose wait a Reset
// cut short.
#include "Errors.h"
#include "MotionFixture.h"

namespace {

using BlockExecutorTest = MotionFixture;

TEST_F(BlockExecutorTest, EachMCodeSwitchesItsOutputAndShowsTheConsolesMessage) {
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
        {"M5 M3", 0x00, 0x08, "Spindle FORDWARD"},  // the last M word acts
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        c->Outputs = k.before;
        c->Edit1.SetText("-");
        Execute(k.line);
        EXPECT_EQ(c->Outputs, k.after);
        EXPECT_EQ(c->Edit1.Text(), k.status);
        EXPECT_EQ(mdi->Mcode.Text(), "-1");
    }
}

TEST_F(BlockExecutorTest, ProgramStopsHoldTheAxesAndOnlyM0StopsTheSpindle) {
    c->Outputs = 0x08;
    c->SpindleOn = true;
    Execute("M1");
    EXPECT_FALSE(c->HoldRequest);  // "Optional. Stop" unticked
    c->Opt_Stop_Check.SetChecked(true);
    Execute("M1");
    EXPECT_TRUE(c->HoldRequest);
    EXPECT_TRUE(c->SpindleOn);
    c->HoldRequest = false;
    Execute("M0");
    EXPECT_TRUE(c->HoldRequest);
    EXPECT_FALSE(c->SpindleOn);
    EXPECT_EQ(c->Outputs, 0x00);
}

TEST_F(BlockExecutorTest, M6ReachesTheToolChangeOnlyWithAToolHome) {
    c->Params.GeneralParams.ToolHomeX = 0;
    c->Edit1.SetText("-");
    Execute("M6");
    EXPECT_EQ(c->Edit1.Text(), "-");
    c->Params.GeneralParams.ToolHomeX = 1;
    Execute("M6");
    EXPECT_EQ(c->Edit1.Text(), "ToolChange not available yet");
}

TEST_F(BlockExecutorTest, M98StepsTheFixtureZUntilItIsZeroThenEndsTheRun) {
    c->Connected = true;
    c->ProgramRunning = true;
    c->MoveActive = true;
    c->ProgramLine = 7;
    Offsets->CommZ.SetText("0.5");
    Execute("M98 P-1");
    EXPECT_EQ(Offsets->CommZ.Text(), "0");  // -0.5 is stored as 0
    EXPECT_EQ(c->ProgramLine, 0);
    EXPECT_TRUE(c->ProgramRunning);
    EXPECT_FALSE(mdi->RestartActive);
    Offsets->CommZ.SetText("3");
    Execute("M98 P-1");
    EXPECT_EQ(Offsets->CommZ.Text(), "2");
    Offsets->CommZ.SetText("0");
    c->ProgramLine = 7;
    c->Outputs = 0x0C;
    c->Timer_Update.SetEnabled(false);
    Execute("M98 P-1");
    EXPECT_FALSE(c->ProgramRunning);
    EXPECT_EQ(c->ProgramLine, 0);
    EXPECT_EQ(c->Outputs, 0x00);
    EXPECT_TRUE(c->Timer_Update.Enabled());
    EXPECT_TRUE(c->WheelDisplayPending);
}

// P is only the Z step of a repeat: when the fixture Z is at 0 the repeat
// ends the run without reading it, so an empty or bad P is no error then.
TEST_F(BlockExecutorTest, M98EndsTheRunWithoutReadingPWhenTheFixtureZIsZero) {
    c->Connected = true;
    c->ProgramRunning = true;
    c->MoveActive = true;
    Offsets->CommZ.SetText("0");
    for (const char* line : {"M98 P", "M98 P1.2.3"}) {
        SCOPED_TRACE(line);
        c->ProgramRunning = true;
        EXPECT_NO_THROW(Execute(line));
        EXPECT_FALSE(c->ProgramRunning);
        EXPECT_EQ(mdi->Mcode.Text(), "-1");
    }
    // With a Z left to step, P is needed and checked before anything moves.
    Offsets->CommZ.SetText("2");
    c->ProgramRunning = true;
    EXPECT_THROW(Execute("M98 P"), Exception);
    EXPECT_EQ(Offsets->CommZ.Text(), "2");
    EXPECT_TRUE(c->ProgramRunning);
}

TEST_F(BlockExecutorTest, M99RestartsFromTheFirstLineWithoutEndingTheRun) {
    c->Connected = true;
    c->ProgramRunning = true;
    c->MoveActive = true;
    c->ProgramLine = 12;
    Execute("M99");
    EXPECT_EQ(c->ProgramLine, 0);
    EXPECT_TRUE(c->ProgramRunning);
    EXPECT_FALSE(mdi->RestartActive);
}

TEST_F(BlockExecutorTest, ArcSenseFollowsThePlaneAndAnArcStartsOnlyFromAnAxisWord) {
    struct Case {
        const char* line;
        double direction;
    };
    const Case cases[] = {{"G17 G2 X5", -1.0}, {"G18 G2 X5", +1.0}, {"G19 G2 Y5", -1.0},
                          {"G17 G3 X5", +1.0}, {"G18 G3 X5", -1.0}, {"G19 G3 Y5", +1.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        c->Edit1.SetText("-");
        Execute(k.line);
        EXPECT_EQ(mdi->ArcDirection, k.direction);
        EXPECT_EQ(c->Edit1.Text(), "StartArc not available yet");
    }
    // Under G02 a line of M, S or F words, a comment or a blank line would be
    // a full circle: it starts no arc.
    for (const char* line : {"F200", "S1000", "(NEXT PASS)", " "}) {
        SCOPED_TRACE(line);
        c->Edit1.SetText("-");
        Execute(line);
        EXPECT_NE(c->Edit1.Text(), "StartArc not available yet");
    }
}

TEST_F(BlockExecutorTest, ACannedCycleDrillsAgainOnlyForABlockWithAnAxisWord) {
    Execute("G81 X5 Y5 Z-1 R1");
    EXPECT_EQ(c->Edit1.Text(), "DrillCycle not available yet");
    c->Edit1.SetText("-");
    Execute("F300");
    EXPECT_EQ(c->Edit1.Text(), "-");
    Execute("X10");
    EXPECT_EQ(c->Edit1.Text(), "DrillCycle not available yet");
}

TEST_F(BlockExecutorTest, TheEmptyLineAndTheEmptyQueueMoveNothingButAnFLineKeepsItsZeroLengthMove) {
    Execute("G1 X10 F1000");
    c->Axes[0].Target = 9600;  // where following left it
    c->Axes[0].EndTarget = 10000;
    mdi->FollowActive = false;
    c->MoveActive = false;
    Execute("");
    EXPECT_EQ(c->Axes[0].Target, 9600);
    EXPECT_EQ(c->Axes[0].EndTarget, 10000);
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_FALSE(c->MoveActive);
    mdi->editMDI.Lines().Clear();
    mdi->DecodeBlock();  // the decode of an empty queue at the run's end
    EXPECT_EQ(c->Axes[0].Target, 9600);
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_FALSE(c->MoveActive);
    Execute("F500");
    EXPECT_EQ(c->Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->FollowActive);
    EXPECT_TRUE(c->MoveActive);
    EXPECT_DOUBLE_EQ(mdi->FeedRate, 500);
}

TEST_F(BlockExecutorTest, ABadBlockFailsBeforeItWritesATargetOrASpeed) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"G1 X9999999 F100", "X9999999 is beyond the axis range"},  // 9.999999e9 steps: no 32-bit target
        {"G1 X10 F-100", "F-100 is a negative feed"},
        {"G1 X10 Y5 H1.2.3", "'1.2.3' is not a valid floating point value"},
        {"G1 X10 M3..", "'3..' is not a valid floating point value"},
        {"G4 P3.0.0 G1 X10", "'3.0.0' is not a valid floating point value"},  // the dwell comes after the targets
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        for (int n = 0; n < 4; ++n) {
            c->Axes[n].Target = c->Axes[n].EndTarget = 123;
            c->Axes[n].Speed = 77;
        }
        c->MoveActive = false;
        mdi->FollowActive = false;
        mdi->DwellActive = false;
        mdi->Hcode.SetText("0");  // H is modal
        try {
            Execute(k.line);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), k.message);
        }
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(c->Axes[n].Target, 123);
            EXPECT_EQ(c->Axes[n].EndTarget, 123);
            EXPECT_EQ(c->Axes[n].Speed, 77);
        }
        EXPECT_FALSE(c->MoveActive);
        EXPECT_FALSE(mdi->FollowActive);
    }
}

// Registers can hold such values without the decoder (a block search, the
// tool-change macro): the executor checks them itself.
TEST_F(BlockExecutorTest, TheExecutorRefusesANegativeFeedAndAnOversizedTargetFromTheRegisters) {
    mdi->ActiveLine.SetText("G1");
    mdi->MotionMode = 1;
    struct Case {
        const char* x;
        const char* f;
        const char* message;
    };
    const Case cases[] = {{"10", "-100", "F-100 is a negative feed"},
                          {"-2147484", "100", "X-2147484 is beyond the axis range"},
                          {"2147483.647", "100", nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        mdi->Xaxis.SetText(k.x);
        mdi->Fcode.SetText(k.f);
        c->Axes[0].Target = 123;
        if (!k.message) {
            mdi->ExecuteBlock();
            EXPECT_EQ(c->Axes[0].Target, 2147483647);
            continue;
        }
        try {
            mdi->ExecuteBlock();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), k.message);
        }
        EXPECT_EQ(c->Axes[0].Target, 123);
    }
}

TEST_F(BlockExecutorTest, ADwellWithoutAMotionWordRepeatsTheModalMoveInPlaceAndClearsP) {
    Execute("G0 X3");
    mdi->PathPoints[0][0] = 3;  // the block before ended here
    Execute("G4 P5");
    EXPECT_EQ(c->Axes[0].Target, 3000);
    EXPECT_DOUBLE_EQ(mdi->BlockLength, 0.0001);
    EXPECT_EQ(mdi->Pcode.Text(), "0");
    EXPECT_FALSE(mdi->DwellActive);
    EXPECT_TRUE(c->MoveActive);
}

TEST_F(BlockExecutorTest, G192LeavesEachNamedAxisStandingAtItsNewPosition) {
    c->Axes[0].Position = 5000;
    c->Axes[0].OffsetSteps = 200;
    c->Axes[0].Target = 5000;
    Execute("G192 X0");
    EXPECT_FALSE(c->DefineHomePending[0]);
    EXPECT_EQ(mdi->MotionMode, 0);
    // The controller counts the axis as 0 now: in work steps that is -200.
    EXPECT_EQ(c->Axes[0].Position, -200);
    EXPECT_EQ(c->Axes[0].Target, -200);
    EXPECT_EQ(c->Axes[0].EndTarget, -200);
}

// A Reset pressed during the dwell ends the block there, as it does every
// sequence that waits: the counter moves and the wait is cut short.
TEST_F(BlockExecutorTest, AResetDuringADwellAbandonsTheRestOfTheBlock) {
    for (const char* line : {"G4 P3000 M3", "G4 P3000 M99"}) {
        SCOPED_TRACE(line);
        c->Connected = true;
        c->ProgramRunning = true;
        c->MoveActive = true;
        c->ProgramLine = 5;
        c->Outputs = 0;
        DuringNextWait([this] {
            ++c->ResetCount;
            c->DelayAbort = true;
        });
        Execute(line);
        EXPECT_EQ(c->Outputs, 0x00);     // no spindle start
        EXPECT_EQ(c->ProgramLine, 5);    // no restart
        EXPECT_NE(mdi->Mcode.Text(), "-1");
    }
}

}  // namespace
