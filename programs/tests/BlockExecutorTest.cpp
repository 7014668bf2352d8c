// The block executor: the M code table's effect on the outputs and flags,
// the arc senses, the dwell, and the blocks that must move nothing: a bad
// block, an empty line, a block without axis words under an arc or a canned
// cycle, a G192 after its home definition, and a block whose wait a Reset
// cut short.
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Errors.h"
#include "MotionFixture.h"

namespace {

using BlockExecutorTest = MotionFixture;

void ExpectError(const std::function<void()>& block, const std::string& message) {
    try {
        block();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), message);
    }
}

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
    ExpectError([this] { Execute("M6"); }, "ToolChange not available yet");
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
    mdi->Fcode.SetText("100");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        ExpectError([&] { Execute(k.line); }, "StartArc not available yet");
        EXPECT_EQ(mdi->ArcDirection, k.direction);
    }
    // Under G02 a line of M, S or F words, a comment or a blank line would be
    // a full circle: it starts no arc.
    for (const char* line : {"F200", "S1000", "(NEXT PASS)", " "}) {
        SCOPED_TRACE(line);
        EXPECT_NO_THROW(Execute(line));
    }
}

TEST_F(BlockExecutorTest, ACannedCycleDrillsAgainOnlyForABlockWithAnAxisWord) {
    mdi->Fcode.SetText("100");
    ExpectError([this] { Execute("G81 X5 Y5 Z-1 R1"); }, "DrillCycle not available yet");
    EXPECT_NO_THROW(Execute("F300"));
    ExpectError([this] { Execute("X10"); }, "DrillCycle not available yet");
}

// Blocks whose motion comes with later work: the block is refused with the
// missing operation's name before it writes a target, an end point, a speed
// or the Z offset of its H word, and before it marks a move or a following.
TEST_F(BlockExecutorTest, ABlockWhoseMotionIsNotAvailableMovesNothing) {
    struct Case {
        const char* name;
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"arc", "G3 X10 Y0 I5 J0 H2 F300", "StartArc not available yet"},
        {"arc by radius", "G2 X10 R5 H2 F300", "StartArc not available yet"},
        {"probe move", "G10 X10 H2 F300", "ProbeMove not available yet"},
        {"return home", "G28 X10 H2", "ReturnHome not available yet"},
        {"drilling", "G82 X10 Y5 Z-3 R1 P100 H2 F300", "DrillCycle not available yet"},
        {"peck drilling", "G83 X10 Z-3 R1 Q1 H2 F300", "PeckCycle not available yet"},
        {"peck drilling here", "G183 X10 Z-3 Q1 H2 F300", "PeckCycleHere not available yet"},
        {"variable assignment", "#1=10 G1 X10 H2 F300", "AssignVariable not available yet"},
        {"variable value", "G1 X#1 H2 F300", "ReadVariable not available yet"},
    };
    c->Params.GeneralParams.ToolLength[2] = 25;
    mdi->ToolLengthSign = 1;
    Offsets->CheckBox54.SetChecked(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mdi->MotionMode = 0;
        mdi->Hcode.SetText("0");
        mdi->LastH = 0;
        for (int n = 0; n < 4; ++n) {
            c->Axes[n].Target = c->Axes[n].EndTarget = c->Axes[n].Position = 123;
            c->Axes[n].Speed = 77;
            c->Axes[n].OffsetSteps = 0;
        }
        c->MoveActive = false;
        mdi->FollowActive = false;
        ExpectError([&] { Execute(k.line); }, k.message);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(c->Axes[n].Target, 123) << n;
            EXPECT_EQ(c->Axes[n].EndTarget, 123) << n;
            EXPECT_EQ(c->Axes[n].Speed, 77) << n;
            EXPECT_EQ(c->Axes[n].OffsetSteps, 0) << n;
        }
        EXPECT_FALSE(c->MoveActive);
        EXPECT_FALSE(mdi->FollowActive);
    }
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
        {"G1 X10 F0", "NO FEED programed in G01"},
        {"G1 F0", "NO FEED programed in G01"},  // no axis word: still a feed move
        {"G2 X10 R5 F0", "NO FEED programed in G01"},
        {"G81 X10 Z-1 R1 F0", "NO FEED programed in G01"},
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

namespace {

// A G01 block from X0 to X10 with the queued lines behind it: the corner at
// its end is measured toward the first line that names an axis, and the
// block hands over early (before its end point is reached) except into a
// rapid, where the path turns back, and under G61.
struct HandOverCase {
    const char* name;
    std::vector<std::string> queue;
    double corner;
    bool continuous;
};

void PrintTo(const HandOverCase& k, std::ostream* out) { *out << k.name; }

class BlockHandOver : public MotionFixture, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(BlockHandOver, MeasuresTheCornerPastLinesWithoutAxisWordsAndWaitsBeforeARapidOrAReversal) {
    const HandOverCase& k = GetParam();
    mdi->editMDI.Lines().Assign(k.queue);
    mdi->DecodeBlock();
    EXPECT_NEAR(mdi->CornerValue, k.corner, 1e-9);
    EXPECT_EQ(mdi->ContinuousBlock, k.continuous);
    EXPECT_TRUE(mdi->FollowActive);
    EXPECT_EQ(c->Axes[0].EndTarget, 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, BlockHandOver,
    ::testing::Values(
        HandOverCase{"StraightOn", {"G1 X10 F1000", "G1 X20"}, 2, true},
        HandOverCase{"SquareCorner", {"G1 X10 F1000", "G1 X10 Y10"}, std::numbers::sqrt2, true},
        HandOverCase{"TurnsBack", {"G1 X10 F1000", "G1 X0"}, 0, false},
        HandOverCase{"SharperThanSquare", {"G1 X10 F1000", "G1 X5 Y5"}, 0.7653668647301796, false},
        HandOverCase{"IntoARapid", {"G1 X10 F1000", "G0 X20"}, 2, false},
        HandOverCase{"IntoARapidWithoutAxisWords", {"G1 X10 F1000", "M8 G0"}, 1, false},
        HandOverCase{"CollinearPastAnMLineAndAComment", {"G1 X10 F1000", "M8", "(NEXT)", "G1 X20"}, 2, true},
        HandOverCase{"TurnsBackPastAnMLine", {"G1 X10 F1000", "S500", "G1 X0"}, 0, false},
        HandOverCase{"IncrementalPastAnMLine", {"G91 G1 X10 F1000", "M8", "X10"}, 2, true},
        HandOverCase{"IncrementalSwitchedOnAnMLine", {"G1 X10 F1000", "G91 M8", "X-20"}, 0, false},
        HandOverCase{"NoLineNamesAnAxis", {"G1 X10 F1000", "M8", ""}, 1, true},
        HandOverCase{"UnreadableLineBeyond", {"G1 X10 F1000", "M8", "G1 X1..0"}, 1, true},
        HandOverCase{"ExactStop", {"G61 G1 X10 F1000", "G1 X20"}, 2, false}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

}  // namespace
