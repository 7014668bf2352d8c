// The block executor: the M code table's commands, the arc senses, the
// dwell, and the blocks that must move nothing: a bad block, an empty line, a
// block without axis words under an arc or a canned cycle, and a block whose
// wait a Reset cut short.
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "Errors.h"
#include "MotionFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using BlockExecutorTest = MotionFixture;

TEST_F(BlockExecutorTest, EachMCodeGivesItsCommand) {
    struct Case {
        const char* line;
        const char* command;  // "": none
    };
    const Case cases[] = {
        {"M3", "spindle forward"},   {"M4", "spindle reverse"},  {"M3.5", "spindle reverse"},  // M is rounded: 4
        {"M5", "spindle stop"},      {"M8", "coolant on"},       {"M9", "coolant off"},
        {"M10", "output 6 on"},      {"M11", "output 6 off"},    {"M12", "relay 7 on"},
        {"M13", "relay 7 off"},      {"M14", "relay 8 on"},      {"M15", "relay 8 off"},
        {"M25", "store offsets"},    {"M35", "unclamp tool"},    {"M36", "clamp tool"},
        {"M2.5", ""},  // M2: not a code of the table
        {"M77", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        machine.trace.clear();
        Execute(k.line);
        EXPECT_EQ(CommandsBesideTheMove(), std::string(k.command).empty() ? std::vector<std::string>{}
                                                                          : std::vector<std::string>{k.command});
        EXPECT_EQ(mdi->Mcode.Text(), "-1");
    }
}

// Two M words: the block is refused whole, neither acts.
TEST_F(BlockExecutorTest, TwoMWordsGiveNoCommand) {
    machine.trace.clear();
    EXPECT_THROW(Execute("M5 M3"), Exception);
    EXPECT_TRUE(machine.trace.empty());
}

TEST_F(BlockExecutorTest, ProgramStopsHoldTheAxesAndOnlyM0StopsTheSpindle) {
    state.SpindleOn = true;
    Execute("M1");
    EXPECT_FALSE(state.HoldRequest);  // "Optional. Stop" unticked
    state.OptionalStop = true;
    Execute("M1");
    EXPECT_TRUE(state.HoldRequest);
    EXPECT_TRUE(state.SpindleOn);
    state.HoldRequest = false;
    Execute("M0");
    EXPECT_TRUE(state.HoldRequest);
    EXPECT_FALSE(state.SpindleOn);
}

// The model's tool home decides whether the machine has a rack at all,
// whatever the parameters window's edits hold.
TEST_F(BlockExecutorTest, M6ChangesToolsOnlyWithAToolHomeInTheModel) {
    state.Params.GeneralParams.Current_tool = 2;
    state.RackEdits["ToolHomeX"] = "1";
    state.RackEdits["MaxToolRow1"] = "8";
    state.Params.GeneralParams.ToolHomeX = 0;
    Execute("T3 M6");
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 1);
    state.Params.GeneralParams.ToolHomeX = 1;
    Execute("T3 M6");
    EXPECT_GT(mdi->editMDI.Lines().Count(), 1);
}

// P is only the Z step of a repeat: when the fixture Z is at 0 the repeat
// ends the run without reading it, so an empty or bad P is no error then.
TEST_F(BlockExecutorTest, M98StepsTheFixtureZAndRestartsUntilItIsZeroThenEndsTheRun) {
    state.ProgramRunning = true;
    state.MoveActive = true;
    state.ProgramLine = 7;
    state.FixtureZ() = "0.5";
    Execute("M98 P-1");
    EXPECT_EQ(state.FixtureZ(), "0");  // -0.5 is stored as 0
    EXPECT_EQ(state.ProgramLine, 0);
    EXPECT_FALSE(mdi->RestartActive);
    const std::vector<std::string> restart = {"offsets edit CommZ 0", "store offsets", "program line 0", "run"};
    EXPECT_EQ(CommandsBesideTheMove(), restart);
    state.FixtureZ() = "3";
    machine.trace.clear();
    Execute("M98 P-1");
    EXPECT_EQ(state.FixtureZ(), "2");
    state.FixtureZ() = "0";
    state.ProgramLine = 7;
    machine.trace.clear();
    Execute("M98 P-1");
    const std::vector<std::string> end = {"program running off", "coolant off",    "spindle stop",
                                          "update timer on",     "program line 0", "handwheel refresh"};
    EXPECT_EQ(CommandsBesideTheMove(), end);
}

// P is only the Z step of a repeat: when the fixture Z is at 0 the repeat
// ends the run without converting it, so a P out of the range is no error
// then; a P without a number is refused as any such word is.
// An empty fixture Z counts as 0, as the offsets window stores it.
TEST_F(BlockExecutorTest, M98EndsTheRunWithoutReadingPWhenTheFixtureZIsZeroOrEmpty) {
    state.ProgramRunning = true;
    state.MoveActive = true;
    for (const char* fixtureZ : {"0", ""}) {
        for (const char* line : {"M98 P99999999999999999999", "M98 P-1"}) {
            SCOPED_TRACE(std::string(line) + " at fixture Z '" + fixtureZ + "'");
            state.FixtureZ() = fixtureZ;
            state.ProgramRunning = true;
            EXPECT_NO_THROW(Execute(line));
            EXPECT_FALSE(state.ProgramRunning);
            EXPECT_EQ(state.FixtureZ(), fixtureZ);
            EXPECT_EQ(mdi->Mcode.Text(), "-1");
        }
        for (const char* line : {"M98 P", "M98 P1.2.3"}) {
            SCOPED_TRACE(std::string(line) + " at fixture Z '" + fixtureZ + "'");
            state.ProgramRunning = true;
            machine.trace.clear();
            EXPECT_THROW(Execute(line), Exception);
            EXPECT_TRUE(machine.trace.empty());
        }
    }
    // With a Z left to step, P is needed and checked before anything moves.
    state.FixtureZ() = "2";
    state.ProgramRunning = true;
    machine.trace.clear();
    EXPECT_THROW(Execute("M98 P"), Exception);
    EXPECT_EQ(state.FixtureZ(), "2");
    EXPECT_TRUE(state.ProgramRunning);
    EXPECT_TRUE(machine.trace.empty());
}

TEST_F(BlockExecutorTest, M99RestartsFromTheFirstLineWithoutEndingTheRun) {
    state.ProgramRunning = true;
    state.MoveActive = true;
    state.ProgramLine = 12;
    Execute("M99");
    EXPECT_EQ(state.ProgramLine, 0);
    EXPECT_TRUE(state.ProgramRunning);
    EXPECT_TRUE(machine.Traced("run"));
    EXPECT_FALSE(mdi->RestartActive);
}

TEST_F(BlockExecutorTest, ArcSenseFollowsThePlaneAndAnArcStartsOnlyFromAnAxisWord) {
    struct Case {
        const char* line;
        double direction;
    };
    const Case cases[] = {{"G17 G2 X5 I2.5", -1.0}, {"G18 G2 X5 I2.5", +1.0}, {"G19 G2 Y5 J2.5", -1.0},
                          {"G17 G3 X5 I2.5", +1.0}, {"G18 G3 X5 I2.5", -1.0}, {"G19 G3 Y5 J2.5", +1.0}};
    mdi->Fcode.SetText("100");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        mdi->ArcActive = false;
        for (int n = 0; n < 4; ++n) mdi->AxisWord(n)->SetText("0");
        Execute(k.line);
        EXPECT_TRUE(mdi->ArcActive);
        EXPECT_EQ(mdi->ArcDirection, k.direction);
    }
    // Under G02 a line of M, S or F words, a comment or a blank line would
    // repeat the circle: it starts no arc.
    for (const char* line : {"F200", "S1000", "M8", "(NEXT PASS)", " "}) {
        SCOPED_TRACE(line);
        for (int n = 0; n < 4; ++n) mdi->AxisWord(n)->SetText("0");
        Execute("G17 G2 X5 I2.5");
        ASSERT_TRUE(mdi->ArcActive);
        mdi->ArcActive = false;  // the arc ran to its end
        EXPECT_NO_THROW(Execute(line));
        EXPECT_FALSE(mdi->ArcActive);
    }
}

TEST_F(BlockExecutorTest, TheEmptyLineAndTheEmptyQueueMoveNothingButAnFLineKeepsItsZeroLengthMove) {
    Execute("G1 X10 F1000");
    state.Axes[0].Target = 9600;  // where following left it
    state.Axes[0].EndTarget = 10000;
    mdi->FollowActive = false;
    state.MoveActive = false;
    Execute("");
    EXPECT_EQ(state.Axes[0].Target, 9600);
    EXPECT_EQ(state.Axes[0].EndTarget, 10000);
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_FALSE(state.MoveActive);
    mdi->editMDI.Lines().Clear();
    mdi->DecodeBlock();  // the decode of an empty queue at the run's end
    EXPECT_EQ(state.Axes[0].Target, 9600);
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_FALSE(state.MoveActive);
    Execute("F500");
    EXPECT_EQ(state.Axes[0].Target, 10000);
    EXPECT_TRUE(mdi->FollowActive);
    EXPECT_TRUE(state.MoveActive);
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
        {"G1 X10 Y5 H1.2.3", "the H word \"H1.2.3\" is not a number"},
        {"G1 X10 M3..", "the M word \"M3..\" is not a number"},
        {"G4 P3.0.0 G1 X10", "the P word \"P3.0.0\" is not a number"},
        {"G1 X10 F0", "NO FEED programed in G01"},
        {"G1 F0", "NO FEED programed in G01"},  // no axis word: still a feed move
        {"G2 X10 R5 F0", "NO FEED programed in G01"},
        {"G81 X10 Z-1 R1 F0", "NO FEED programed in G01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        for (RecordedAxis& axis : state.Axes) {
            axis.Target = axis.EndTarget = 123;
            axis.Speed = 77;
        }
        state.MoveActive = false;
        mdi->FollowActive = false;
        mdi->DwellActive = false;
        mdi->Hcode.SetText("0");  // H is modal
        try {
            Execute(k.line);
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), k.message);
        }
        for (const RecordedAxis& axis : state.Axes) {
            EXPECT_EQ(axis.Target, 123);
            EXPECT_EQ(axis.EndTarget, 123);
            EXPECT_EQ(axis.Speed, 77);
        }
        EXPECT_FALSE(state.MoveActive);
        EXPECT_FALSE(mdi->FollowActive);
    }
}

// Registers can hold such values without the decoder (a block search, the
// tool-change macro): the executor checks them itself.
TEST_F(BlockExecutorTest, TheExecutorRefusesANegativeFeedAndAnOversizedTargetFromTheRegisters) {
    mdi->ActiveLine.SetText("G1");
    mdi->Modal.motion = MotionMode::Feed;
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
        state.Axes[0].Target = 123;
        if (!k.message) {
            mdi->ExecuteBlock();
            EXPECT_EQ(state.Axes[0].Target, 2147483647);
            continue;
        }
        try {
            mdi->ExecuteBlock();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), k.message);
        }
        EXPECT_EQ(state.Axes[0].Target, 123);
    }
}

// The controller takes the target plus the offset in force; that sum must
// fit its 32-bit range as well as the target alone, counted with the Z
// offset that the block's own H word brings. Up to the last step it is
// taken; one step beyond, the block fails before it writes anything, and Z's
// offset and tool length stay as they were.
struct OffsetSumCase {
    const char* name;
    int axis;
    int32_t offsetSteps;
    const char* line;
    const char* message;  // nullptr: taken
};

class TargetWithTheOffset : public MotionFixture, public ::testing::WithParamInterface<OffsetSumCase> {};

TEST_P(TargetWithTheOffset, FitsTheControllersRangeOrTheBlockFails) {
    const OffsetSumCase& k = GetParam();
    // G54, ticked, holds the offset, so that an H word works Z's out anew.
    state.Params.GeneralParams.OffsetTable[1][k.axis + 1] = k.offsetSteps / 1000.0;
    state.Params.GeneralParams.ToolLength[1] = 0.002;
    state.Axes[k.axis].OffsetSteps = k.offsetSteps;
    for (RecordedAxis& axis : state.Axes) axis.Target = axis.EndTarget = 123;
    if (!k.message) {
        Execute(k.line);
        EXPECT_EQ(int64_t{state.Axes[k.axis].Target} + state.Axes[k.axis].OffsetSteps, 2147483647);
        return;
    }
    try {
        Execute(k.line);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), k.message);
    }
    for (const RecordedAxis& axis : state.Axes) EXPECT_EQ(axis.Target, 123);
    EXPECT_EQ(state.Axes[k.axis].OffsetSteps, k.offsetSteps);
    EXPECT_EQ(state.ToolLengthOffset, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, TargetWithTheOffset,
    ::testing::Values(OffsetSumCase{"UpToTheLastStep", 0, 2147483000, "G0 X0.647", nullptr},
                      OffsetSumCase{"OneStepBeyond", 0, 2147483000, "G0 X0.648",
                                    "X0.648 with the offsets in force is beyond the axis range"},
                      OffsetSumCase{"BelowTheLowestStep", 1, -2147483000, "G1 Y-0.649 F100",
                                    "Y-0.649 with the offsets in force is beyond the axis range"},
                      // Without H1's 2 steps, Z0.646 would just fit.
                      OffsetSumCase{"WithTheToolLengthOfTheBlocksHWord", 2, 2147483000, "G43 H1 G0 Z0.646",
                                    "Z0.646 with the offsets in force is beyond the axis range"}),
    CaseName{});

TEST_F(BlockExecutorTest, ADwellWithoutAMotionWordRepeatsTheModalMoveInPlaceAndClearsP) {
    Execute("G0 X3");
    mdi->PathPoints[0][0] = 3;  // the block before ended here
    Execute("G4 P5");
    EXPECT_EQ(state.Axes[0].Target, 3000);
    EXPECT_DOUBLE_EQ(mdi->BlockLength, 0.0001);
    EXPECT_EQ(mdi->Pcode.Text(), "0");
    EXPECT_FALSE(mdi->DwellActive);
    EXPECT_TRUE(state.MoveActive);
    EXPECT_TRUE(machine.Traced("delay 5 ms"));
}

TEST_F(BlockExecutorTest, G192DefinesTheHomeOfEachNamedAxisWhereItStands) {
    state.Axes[0].Position = 5000;
    state.Axes[0].OffsetSteps = 200;
    state.Axes[0].Target = 5000;
    Execute("G192 X0 Z0");
    EXPECT_TRUE(machine.Traced("define home X"));
    EXPECT_TRUE(machine.Traced("define home Z"));
    EXPECT_FALSE(machine.Traced("define home Y"));
    // The axes waiting for their definition were told to stay where they stood.
    EXPECT_TRUE(machine.Traced("targets X5000 Y0 Z0 A0"));
}

// A Reset pressed during the dwell ends the block there, as it does every
// sequence that waits: the counter moves and the wait is cut short.
TEST_F(BlockExecutorTest, AResetDuringADwellAbandonsTheRestOfTheBlock) {
    for (const char* line : {"G4 P3000 M3", "G4 P3000 M99"}) {
        SCOPED_TRACE(line);
        state.ProgramRunning = true;
        state.MoveActive = true;
        state.ProgramLine = 5;
        machine.trace.clear();
        machine.OnDelay = [this] { ++state.ResetCount; };
        Execute(line);
        EXPECT_FALSE(machine.Traced("spindle forward"));  // no spindle start
        EXPECT_FALSE(machine.Traced("run"));              // no restart
        EXPECT_EQ(state.ProgramLine, 5);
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

class BlockHandOver : public MotionFixture, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(BlockHandOver, MeasuresTheCornerPastLinesWithoutAxisWordsAndWaitsBeforeARapidOrAReversal) {
    const HandOverCase& k = GetParam();
    mdi->editMDI.Lines().Assign(k.queue);
    mdi->DecodeBlock();
    EXPECT_NEAR(mdi->CornerValue, k.corner, 1e-9);
    EXPECT_EQ(mdi->ContinuousBlock, k.continuous);
    EXPECT_TRUE(mdi->FollowActive);
    EXPECT_EQ(state.Axes[0].EndTarget, 10000);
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
    CaseName{});

}  // namespace
