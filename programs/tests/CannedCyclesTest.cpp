// The canned cycles, the return to machine zero and the probe move inside a
// running program on a machine whose axes follow their targets: which blocks
// start a cycle, the values refused before anything moves, a Reset or the
// end of the run cutting a cycle short, and the registers that G28 and G10
// leave. The order and levels of the sub-moves are pinned by the golden
// traces.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Errors.h"
#include "MotionFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

class CycleTest : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        state.Params.GeneralParams.G83_Dist = 0.1;
        state.ProgramRunning = true;
        state.MoveActive = true;  // the block before has ended
        state.PortOpen = true;
        machine.OnMachineCycle = [this] { Cycle(); };
    }

    // One machine cycle: the axes go up to 1 mm toward their targets, then
    // the progress hook runs and a hold asked for is carried out; then the
    // test's action, if any, for this cycle.
    void Cycle() {
        ++cycles;
        for (RecordedAxis& axis : state.Axes) {
            const int32_t left = axis.Target - axis.Position;
            axis.Position += std::clamp(left, -1000, 1000);
            axis.MoveComplete = axis.Position == axis.Target;
        }
        if ((state.MoveActive && state.ProgramRunning) || state.ConsoleMoveUnderWay) mdi->MotionProgress();
        if (state.HoldRequest) {
            machine.trace.push_back("held");
            state.HoldRequest = false;
            state.MoveActive = false;
            for (RecordedAxis& axis : state.Axes) axis.Target = axis.Position;
        }
        if (cycles == actionAtCycle && action) action();
    }

    // The traced commands from the first "reset" on.
    std::vector<std::string> TraceFromTheReset() const {
        std::vector<std::string> after;
        bool seen = false;
        for (const std::string& line : machine.trace) {
            seen = seen || line == "reset";
            if (seen) after.push_back(line);
        }
        return after;
    }

    int cycles = 0;
    int actionAtCycle = 0;
    std::function<void()> action;
};

TEST_F(CycleTest, ACannedCycleDrillsAgainOnlyForABlockWithAnAxisWord) {
    mdi->Fcode.SetText("100");
    Execute("G81 X5 Y5 Z-1 R1");
    EXPECT_TRUE(machine.Traced("targets Z-1000"));
    machine.trace.clear();
    Execute("F300");
    EXPECT_FALSE(machine.Traced("update timer off"));
    Execute("X10");
    EXPECT_TRUE(machine.Traced("targets Z-1000"));
    EXPECT_EQ(state.Axes[0].Position, 10000);
}

struct RefusedCycle {
    const char* name;
    const char* line;
    const char* message;
};


class RefusedCycleTest : public CycleTest, public ::testing::WithParamInterface<RefusedCycle> {};

// Checked with the block, before the block's targets, speeds or the Z offset
// of its H word are written.
TEST_P(RefusedCycleTest, MovesNothing) {
    const RefusedCycle& k = GetParam();
    state.Params.GeneralParams.ToolLength[2] = 25;
    mdi->Modal.toolLengthSign = ToolLengthSign::Plus;
    try {
        Execute(k.line);
        ADD_FAILURE() << "not refused";
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), std::string(k.message));
    }
    EXPECT_TRUE(machine.trace.empty()) << machine.TraceText();
    EXPECT_FALSE(mdi->CycleActive);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedCycleTest,
    ::testing::Values(
        RefusedCycle{"PeckWithoutPeckDepth", "G83 X1 Z-3 R1 K0 Q1 H2 F300", "K0: a peck cycle needs a peck depth above 0"},
        RefusedCycle{"PeckWithANegativeRetractDepth", "G183 X1 Z-3 R1 K1 Q-1 H2 F300",
                     "Q-1: a peck cycle needs a depth between retracts above 0"},
        RefusedCycle{"RThatIsNoNumber", "G81 X1 Z-3 R1.2.3 H2 F300", "the R word \"R1.2.3\" is not a number"},
        RefusedCycle{"DwellThatIsNoNumber", "G82 X1 Z-3 R1 P1.2.3 H2 F300", "the P word \"P1.2.3\" is not a number"},
        RefusedCycle{"RBeyondTheAxisRange", "G81 X1 Z-3 R3000000 H2 F300", "The cycle's levels are beyond the axis range"},
        RefusedCycle{"ZeroFeed", "G81 X1 Z-3 R1 H2 F0", "NO FEED programed in G01"}),
    CaseName{});

struct CutShort {
    const char* name;
    const char* line;
    int atCycle;        // the machine cycle after which the Reset comes; 0: during the first dwell
    bool runEndsOnly;   // the run ends (an error in the cycle) instead of a Reset
};


class CutShortCycleTest : public CycleTest, public ::testing::WithParamInterface<CutShort> {};

// After a Reset, or once the run has ended, a cycle writes no further target
// or end target, sets up no move, switches no spindle, dwells no more, and
// its block's M code does not run.
TEST_P(CutShortCycleTest, DoesNothingAfterwards) {
    const CutShort& k = GetParam();
    state.Axes[2].Position = state.Axes[2].Target = 5000;
    auto cut = [this, &k] {
        if (k.runEndsOnly) {
            machine.trace.push_back("reset");  // marks the moment in the trace
            state.ProgramRunning = false;
        } else {
            machine.Reset();
        }
    };
    if (k.atCycle == 0) {
        machine.OnDelay = cut;
    } else {
        actionAtCycle = k.atCycle;
        action = cut;
    }
    EXPECT_NO_THROW(Execute(k.line));
    const std::vector<std::string> after = TraceFromTheReset();
    ASSERT_FALSE(after.empty());
    for (const std::string& command : after) {
        for (const char* prefix : {"targets", "end targets", "speeds", "move active on", "spindle", "delay", "coolant"})
            EXPECT_NE(command.rfind(prefix, 0), 0u) << command;
    }
    EXPECT_FALSE(mdi->CycleActive);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CutShortCycleTest,
    ::testing::Values(CutShort{"ResetOnTheWayDownOfATap", "G84 X1 Z-2 R1 P300 F100 M8", 7, false},
                      CutShort{"ResetDuringTheDwellAtTheBottom", "G82 X1 Z-2 R1 P500 F100 M8", 0, false},
                      CutShort{"ResetBeforeTheSpindleComesBackOnAtTheTop", "G88 X1 Z-2 R1 P200 F100 M8", 12, false},
                      CutShort{"ResetBetweenPecks", "G83 X1 Z-5 R1 K1 Q2 F100 M8", 9, false},
                      CutShort{"RunEndsBetweenPecksHere", "G183 X1 Z-5 R1 K1 Q2 F100 M8", 4, true}),
    CaseName{});

// HOLD in the middle of the feed down stops the axes where they stand and
// the cycle waits; RUN sends the held sub-move's level again at the feed, and
// the cycle goes on to its end.
TEST_F(CycleTest, RunAfterAHoldGoesOnWithTheHeldSubMove) {
    state.Axes[2].Position = state.Axes[2].Target = 5000;
    int32_t heldAtZ = 0;
    machine.OnMachineCycle = [&] {
        Cycle();
        if (cycles == 7) {  // on the way down from R, as the console's hold job does it
            state.MoveActive = false;
            for (RecordedAxis& axis : state.Axes) axis.Target = axis.Position;
            heldAtZ = state.Axes[2].Position;
        }
        if (cycles == 12) {  // RUN
            state.MoveActive = true;
            machine.trace.push_back("RUN");
            mdi->ResumeBlock();
        }
        if (cycles == 100) machine.Reset();  // a cycle that never went on
    };
    Execute("G98 G81 X1 Z-2 R1 F100");
    EXPECT_FALSE(machine.Traced("reset"));
    EXPECT_LT(heldAtZ, 1000);
    EXPECT_GT(heldAtZ, -2000);
    EXPECT_EQ(state.Axes[2].Position, 5000);
    EXPECT_TRUE(state.MoveActive);
    const std::vector<std::string>& trace = machine.trace;
    const auto run = std::find(trace.begin(), trace.end(), "RUN");
    ASSERT_NE(run, trace.end());
    ASSERT_LT(run + 2, trace.end());
    EXPECT_EQ(run[1], "targets X1000 Y0 Z-2000 A0");
    EXPECT_EQ(run[2], "speeds X10000 Y10000 Z30000 A10000");  // F100 on Z alone
}

// HOLD during the dwell at the bottom of a tap: the next machine cycle holds
// the axes, and the cycle neither reverses the spindle nor moves on until
// RUN; the machine cycle runs meanwhile.
TEST_F(CycleTest, AHoldDuringADwellHoldsTheCycleUntilRun) {
    state.Axes[2].Position = state.Axes[2].Target = 5000;
    state.SpindleOn = true;
    machine.OnDelay = [this] {
        machine.trace.push_back("HOLD");  // pressed during the dwell: the next machine cycle holds
        state.HoldRequest = true;
        actionAtCycle = cycles + 5;
        action = [this] {
            machine.trace.push_back("RUN");
            state.MoveActive = true;
            mdi->ResumeBlock();
        };
        machine.OnDelay = nullptr;
    };
    Execute("G98 G84 X1 Z-2 R1 P300 F100");
    const std::vector<std::string>& trace = machine.trace;
    const auto hold = std::find(trace.begin(), trace.end(), "HOLD");
    const auto run = std::find(trace.begin(), trace.end(), "RUN");
    ASSERT_NE(hold, trace.end());
    ASSERT_NE(run, trace.end());
    EXPECT_EQ(std::count(hold, run, std::string("machine cycle")), 5);
    EXPECT_EQ(std::find(hold, run, std::string("spindle reverse")), run);
    EXPECT_NE(std::find(run, trace.end(), std::string("spindle reverse")), trace.end());
    EXPECT_EQ(state.Axes[2].Position, 5000);
    EXPECT_TRUE(state.MoveActive);
}

// At its end a cycle hands the block back to the progress hook with the
// drilling axis's end point where the axis stands, so that a followed line
// after it starts from there and not from the depth.
TEST_F(CycleTest, AFinishedCycleLeavesTheBlockEndWhereTheDrillingAxisStands) {
    state.Axes[2].Position = state.Axes[2].Target = 5000;
    mdi->Fcode.SetText("100");
    Execute("G98 G81 X1 Z-2 R1");
    EXPECT_TRUE(state.MoveActive);
    EXPECT_EQ(state.Axes[2].Position, 5000);
    EXPECT_EQ(mdi->BlockTarget[2], 5);
    Execute("G99 G81 X2");
    EXPECT_EQ(state.Axes[2].Position, 1000);
    EXPECT_EQ(mdi->BlockTarget[2], 1);
}

// Blocks after a hole, run as a program runs them: the axes stand at X0 Y4
// Z5, the first block drills one hole, and each block is started by the
// block change of the progress hook, with the line after it read ahead.
class AfterAHoleTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        state.Axes[1].Position = state.Axes[1].Target = 4000;
        state.Axes[2].Position = state.Axes[2].Target = 5000;
        mdi->Fcode.SetText("100");
    }
    // Queues the placeholder, the hole and `after`, and drills the hole.
    void DrillAHole(const std::string& hole, const std::vector<std::string>& after) {
        std::vector<std::string> lines = {"  ", hole};
        lines.insert(lines.end(), after.begin(), after.end());
        RunningWithQueue(lines);
        mdi->NextBlock();
        ASSERT_FALSE(mdi->CycleActive);
        ASSERT_TRUE(mdi->LastHoleLevelKnown);
        machine.trace.clear();
    }
    // The block change to the next queued block, which then runs.
    void NextBlock() {
        state.MoveActive = true;
        mdi->NextBlock();
    }
    bool AnyMotionTraced() const {
        for (const std::string& command : machine.trace)
            for (const char* prefix : {"targets", "end targets", "speeds", "move active on", "update timer off"})
                if (command.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

struct LeavingTheCycle {
    const char* name;
    const char* hole;    // the block that drills
    const char* line;    // the block after it, which ends the cycle mode
    int axis;            // the drilling axis
    const char* level;   // its registers after `line` (active and next block)
    int32_t target;      // its first target, in steps
};

class LeavingTheCycleTest : public AfterAHoleTest, public ::testing::WithParamInterface<LeavingTheCycle> {};

// The block's motion word writes the level the hole left the drilling axis
// at into both registers of the axis, as G80 does: the axis stays there
// unless a word of the block names it.
TEST_P(LeavingTheCycleTest, TheDrillingAxisTakesTheLevelTheHoleLeftItAt) {
    const LeavingTheCycle& k = GetParam();
    DrillAHole(k.hole, {k.line, "M5"});
    NextBlock();
    EXPECT_EQ(mdi->ActiveLine.Text(), k.line);
    EXPECT_EQ(mdi->AxisWord(k.axis)->Text(), k.level);
    EXPECT_EQ(mdi->AxisNext(k.axis)->Text(), k.level);
    EXPECT_EQ(state.Axes[k.axis].Target, k.target);
    EXPECT_FALSE(mdi->LastHoleLevelKnown);
    EXPECT_FALSE(machine.Traced("update timer off")) << "no further hole";
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, LeavingTheCycleTest,
    ::testing::Values(
        LeavingTheCycle{"RapidToTheNextHole", "G98 G81 X1 Y1 Z-2 R1", "G0 X-45 Y-10", 2, "5", 5000},
        LeavingTheCycle{"FeedLine", "G98 G81 X1 Y1 Z-2 R1", "G1 X9 F300", 2, "5", 5000},
        // The arc's first point: no helix from the depth up to the level.
        LeavingTheCycle{"Arc", "G98 G81 X1 Y1 Z-2 R1", "G2 X3 Y1 I1 J0", 2, "5", 5000},
        LeavingTheCycle{"UnderG99AtR", "G99 G81 X1 Y1 Z-2 R1", "G0 X-45", 2, "1", 1000},
        LeavingTheCycle{"PeckCycle", "G98 G83 X1 Y1 Z-2 R1 K1 Q1", "G0 X-45", 2, "5", 5000},
        LeavingTheCycle{"SetPosition", "G98 G81 X1 Y1 Z-2 R1", "G92 X0", 2, "5", 5000},
        LeavingTheCycle{"ZNamedAfterTheMotionWord", "G98 G81 X1 Y1 Z-2 R1", "G0 X-45 Z30", 2, "30", 30000},
        LeavingTheCycle{"ZNamedBeforeTheMotionWord", "G98 G81 X1 Y1 Z-2 R1", "Z30 G0 X-45", 2, "30", 30000},
        LeavingTheCycle{"IncrementalZFromTheLevel", "G98 G81 X1 Y1 Z-2 R1", "G91 G0 Z2", 2, "7", 7000},
        LeavingTheCycle{"XZPlaneDrillsY", "G18 G98 G81 X1 Y-2 Z5 R1", "G0 X-45", 1, "4", 4000}),
    CaseName{});

// Under the cycle a block without an axis word drills no hole and moves
// nothing; it ends where the hole left Z, not at the depth, which the next
// hole still goes to.
TEST_F(AfterAHoleTest, ALineWithoutAnAxisWordUnderTheCycleMovesNothing) {
    for (const char* line : {"M5", "T3", "F300", "S1000 M3", "G43 H2", "G4 P10", "M9 (COOLANT OFF)"}) {
        SCOPED_TRACE(line);
        DrillAHole("G98 G81 X1 Y1 Z-2 R1", {line, "X2"});
        NextBlock();
        EXPECT_EQ(mdi->ActiveLine.Text(), line);
        EXPECT_FALSE(AnyMotionTraced()) << machine.TraceText();
        EXPECT_EQ(state.Axes[0].Target, 1000);
        EXPECT_EQ(state.Axes[1].Target, 1000);
        EXPECT_EQ(state.Axes[2].Target, 5000);
        EXPECT_EQ(mdi->BlockTarget[2], 5);
        EXPECT_EQ(mdi->Zlast.Text(), "5");
        EXPECT_EQ(mdi->Zaxis.Text(), "-2");
        NextBlock();
        EXPECT_TRUE(machine.Traced("targets X2000 Y1000 Z-2000 A0")) << "the next hole at the same depth";
        EXPECT_EQ(state.Axes[2].Position, 5000);
    }
}

// A G55 under the cycle shows the axes where they stand in G55: a level kept
// in G54 would be the wrong place there.
TEST_F(AfterAHoleTest, AWorkSystemChosenUnderTheCycleKeepsTheRegistersItWrote) {
    state.Params.GeneralParams.OffsetTable[2][3] = -10;  // G55 Z
    DrillAHole("G98 G81 X1 Y1 Z-2 R1", {"G55", "G0 X-45", "M5"});
    NextBlock();
    const std::string zInG55 = mdi->Zaxis.Text();
    EXPECT_NE(zInG55, "5");
    NextBlock();
    EXPECT_EQ(mdi->Zaxis.Text(), zInG55);
    EXPECT_EQ(state.Axes[2].Target, state.Axes[2].Position);
}

// After a Reset (rapid mode, the level still noted) a new cycle mode that
// has drilled no hole yet rewrites nothing when it is left.
TEST_F(AfterAHoleTest, ACycleModeEnteredAgainForgetsTheLevelOfTheOneBefore) {
    DrillAHole("G98 G81 X1 Y1 Z-2 R1", {});
    mdi->Modal.motion = MotionMode::Rapid;  // as the console's Reset leaves it
    Execute("G0 Z8");
    Execute("G81 R1");
    Execute("G0 X3", "M5");
    EXPECT_EQ(mdi->Zaxis.Text(), "8");
    EXPECT_EQ(state.Axes[2].Target, 8000);
}

// G28 Z0 with a Z offset of -100 mm: Z goes to machine zero, the register
// shows machine zero in work coordinates, and later blocks move rapid.
TEST_F(CycleTest, ReturnHomeShowsMachineZeroInWorkCoordinates) {
    state.Axes[2].OffsetSteps = -100000;
    Execute("G28 Z0");
    EXPECT_EQ(state.Axes[2].Target, 100000);
    EXPECT_EQ(state.Axes[2].EndTarget, 100000);
    EXPECT_EQ(mdi->Zaxis.Text(), "100");
    EXPECT_EQ(mdi->BlockTarget[2], 100);
    EXPECT_FALSE(mdi->Modal.returnAxis[2]);
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Rapid);
}

// G10 X100 F200 at 1440 steps per mm touching at 37.12361 mm: the register
// keeps every digit of where X stopped, and the modal motion becomes G01
// while the G register shows 0.
TEST_F(CycleTest, ProbeMoveStopsWhereTheProbeTouchesAndShowsThePositionWithAllItsDigits) {
    SetMetricAxes(state, 1440);
    state.ProbeInput = [](const RecordedState& s) { return s.Axes[0].Position >= 53458; };
    machine.OnMachineCycle = [this] {
        RecordedAxis& x = state.Axes[0];
        x.Position = std::min({x.Target, x.Position + 1000, 53458});  // a wall stops it there
        if ((state.MoveActive && state.ProgramRunning) || state.ConsoleMoveUnderWay) mdi->MotionProgress();
    };
    Execute("G10 X100 F200");
    EXPECT_TRUE(state.ProbeTouched);
    EXPECT_EQ(state.Axes[0].Position, 53458);
    EXPECT_EQ(state.Axes[0].Target, 53458);
    EXPECT_EQ(state.Axes[0].EndTarget, 53458);
    EXPECT_EQ(mdi->Xaxis.Text(), "37.1236111111111");
    EXPECT_EQ(mdi->Gcode.Text(), "0");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Feed);
}

// While the console's Reset runs, the probe move does not wait; after a
// Reset during its wait it leaves the registers and targets as the Reset
// left them.
TEST_F(CycleTest, ProbeMoveWaitsNeitherDuringAResetNorAfterOne) {
    state.ResetRunning = true;
    Execute("G10 X5 F200");
    EXPECT_FALSE(machine.Traced("probing wait"));

    state.ResetRunning = false;
    machine.trace.clear();
    actionAtCycle = 2;
    action = [this] { machine.Reset(); };
    Execute("G10 X9 F200");
    EXPECT_TRUE(machine.Traced("probing wait"));
    EXPECT_EQ(TraceFromTheReset(), std::vector<std::string>{"reset"});
    EXPECT_EQ(mdi->Xaxis.Text(), "9");
    EXPECT_EQ(mdi->Modal.motion, MotionMode::Probe);
}

}  // namespace
