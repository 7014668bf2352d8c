// The run state's changes: what each event makes of a state, the changes it
// refuses because two runs would drive the same axes at once, and that
// ending what does not run changes nothing.
#include <gtest/gtest.h>

#include <optional>

#include "ConsoleRun.h"
#include "NamedCases.h"
#include "RunState.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// These five events end something. Each must be accepted in every state, and applying one twice
// must give the same state as applying it once.
constexpr RunEvent kEndings[] = {RunEvent::ProgramEnds, RunEvent::MoveStops, RunEvent::PositioningEnds,
                                 RunEvent::ProbingEnds, RunEvent::ToolChangeEnds};

// Casts loop indices to enum values. The loops below run from 0 to kRunStates or kRunEvents, so
// every index below those counts is taken as a valid value.
RunState StateAt(int index) { return static_cast<RunState>(index); }
RunEvent EventAt(int index) { return static_cast<RunEvent>(index); }

// One table row: a starting state, an event, and the expected state, or none when RunStateAfter
// must refuse the change.
struct Change {
    const char* name;
    RunState from;
    RunEvent event;
    std::optional<RunState> to;  // none: refused
};

class RunStateChanges : public ::testing::TestWithParam<Change> {};

// The has_value check comes first, so a refusal mismatch stops the case before *to is
// dereferenced. States are compared by name, so a failure prints names.
TEST_P(RunStateChanges, AreMadeOrRefusedAsTheTableSays) {
    const Change& k = GetParam();
    const std::optional<RunState> to = RunStateAfter(k.from, k.event);
    ASSERT_EQ(to.has_value(), k.to.has_value()) << RunStateName(k.from) << " + " << RunEventName(k.event);
    if (to) {
        EXPECT_STREQ(RunStateName(*to), RunStateName(*k.to));
    }
}

constexpr std::nullopt_t kRefused = std::nullopt;
using S = RunState;
using E = RunEvent;

// Idle plus ProgramStarts gives ProgramHeld, not moving; only MoveGoes makes it ProgramMoving.
// Ending a moving program leaves MoveSetUp because its move is still set up, while ending a held
// one returns to Idle. The refused rows pair a program, a tool change, a console positioning wait
// or a probing wait with another of these that would drive the same axes.
INSTANTIATE_TEST_SUITE_P(
    Table, RunStateChanges,
    ::testing::Values(
        // A program's run.
        Change{"RunStartsAProgramHeldUntilItsFirstBlock", S::Idle, E::ProgramStarts, S::ProgramHeld},
        Change{"RunSetsTheHeldMoveGoing", S::ProgramHeld, E::MoveGoes, S::ProgramMoving},
        Change{"HoldStopsTheProgramsMove", S::ProgramMoving, E::MoveStops, S::ProgramHeld},
        Change{"TheProgramsProbeMoveWaitsForTheTouch", S::ProgramMoving, E::ProbingBegins, S::ProgramProbing},
        Change{"AHoldDuringTheProgramsProbeMove", S::ProgramProbing, E::MoveStops, S::ProgramProbingHeld},
        Change{"TheProbeMovesEndGoesBackToTheRun", S::ProgramProbing, E::ProbingEnds, S::ProgramMoving},
        Change{"AnEndedProgramLeavesItsMoveSetUp", S::ProgramMoving, E::ProgramEnds, S::MoveSetUp},
        Change{"AnEndedHeldProgramLeavesNothing", S::ProgramHeld, E::ProgramEnds, S::Idle},
        // A console sequence's moves outside a program.
        Change{"AMoveSetUpOutsideAProgram", S::Idle, E::MoveGoes, S::MoveSetUp},
        Change{"APositioningMoveIsWaitedFor", S::MoveSetUp, E::PositioningBegins, S::Positioning},
        Change{"ItsEndReleasesTheWaitAndLeavesTheMoveSetUp", S::Positioning, E::PositioningEnds, S::MoveSetUp},
        Change{"AHoldDuringThePositioningWait", S::Positioning, E::MoveStops, S::PositioningHeld},
        Change{"AHoldClearsTheMoveLeftSetUp", S::MoveSetUp, E::MoveStops, S::Idle},
        Change{"AProbingMoveWaitsForTheTouch", S::MoveSetUp, E::ProbingBegins, S::Probing},
        Change{"AProbeCycleMarksProbingBeforeItsFirstMove", S::Idle, E::ProbingBegins, S::ProbingHeld},
        Change{"AProbeCyclesFirstPositioningMove", S::ProbingHeld, E::PositioningBegins,
               S::ProbeCyclePositioningHeld},
        Change{"ItsMoveGoes", S::ProbeCyclePositioningHeld, E::MoveGoes, S::ProbeCyclePositioning},
        Change{"AProbingWaitAfterAPositioningWaitThatAHoldEnded", S::PositioningHeld, E::ProbingBegins,
               S::ProbeCyclePositioningHeld},
        // The rack tool change.
        Change{"GetBeginsTheToolChange", S::Idle, E::ToolChangeBegins, S::ToolChange},
        Change{"ItsPositioningMove", S::ToolChangeMoveSetUp, E::PositioningBegins, S::ToolChangePositioning},
        Change{"ItsMoveSetUpBetweenTheSteps", S::ToolChangePositioning, E::PositioningEnds,
               S::ToolChangeMoveSetUp},
        Change{"TheResetEndsTheChangeBeforeItsWait", S::ToolChangePositioning, E::ToolChangeEnds, S::Positioning},
        // Refused: two runs would drive the same axes.
        Change{"NoSecondProgram", S::ProgramMoving, E::ProgramStarts, kRefused},
        Change{"NoProgramDuringAToolChange", S::ToolChange, E::ProgramStarts, kRefused},
        Change{"NoProgramWhileAPositioningWaitRuns", S::Positioning, E::ProgramStarts, kRefused},
        Change{"NoProgramWhileAProbingWaitRuns", S::ProbingHeld, E::ProgramStarts, kRefused},
        Change{"NoToolChangeInAProgram", S::ProgramHeld, E::ToolChangeBegins, kRefused},
        Change{"NoSecondToolChange", S::ToolChangeMoveSetUp, E::ToolChangeBegins, kRefused},
        Change{"NoToolChangeWhileProbing", S::Probing, E::ToolChangeBegins, kRefused},
        Change{"NoToolChangeWhileAPositioningWaitRuns", S::PositioningHeld, E::ToolChangeBegins, kRefused},
        Change{"NoConsolePositioningWaitInAProgram", S::ProgramMoving, E::PositioningBegins, kRefused},
        Change{"NoConsolePositioningWaitInAProgramsProbeMove", S::ProgramProbing, E::PositioningBegins, kRefused},
        Change{"NoProbingInAToolChange", S::ToolChangeMoveSetUp, E::ProbingBegins, kRefused}),
    CaseName{});

// Loops over every state and every ending. The first ending must be accepted, and a second
// identical ending must return the same state.
TEST(RunState, EndingWhatDoesNotRunChangesNothingAndEndingIsNeverRefused) {
    for (int s = 0; s < kRunStates; ++s) {
        for (RunEvent ending : kEndings) {
            const std::optional<RunState> after = RunStateAfter(StateAt(s), ending);
            ASSERT_TRUE(after) << RunStateName(StateAt(s)) << " + " << RunEventName(ending);
            // Ending twice is ending once.
            EXPECT_EQ(RunStateAfter(*after, ending), after)
                << RunStateName(StateAt(s)) << " + " << RunEventName(ending);
        }
    }
}

// What a state says of itself, as the console asks it.
struct Questions {
    // The five answers the console reads from a state; the defaulted == compares all five.
    bool program, moveGoes, positioning, probing, toolChange;
    friend bool operator==(const Questions&, const Questions&) = default;
};

// Collects the five predicates into one value, so states can be compared by what they say rather
// than by their enum value.
Questions Ask(RunState s) {
    return {ProgramRuns(s), MoveGoes(s), PositioningWaited(s), ProbingWaited(s), ToolChangeRuns(s)};
}

// Each event answers one question anew and leaves the others as they were.
TEST(RunState, EveryChangeMadeChangesOnlyWhatItsEventNames) {
    // For each accepted change, the expected answers are the starting state's, with only the
    // event's own question set. For example, ProgramMoving plus MoveStops keeps program true and
    // turns only moveGoes false, which ProgramHeld answers. Refused changes are skipped.
    for (int s = 0; s < kRunStates; ++s) {
        for (int e = 0; e < kRunEvents; ++e) {
            const RunState from = StateAt(s);
            const RunEvent event = EventAt(e);
            const std::optional<RunState> to = RunStateAfter(from, event);
            if (!to) continue;
            Questions expected = Ask(from);
            // The switch has no default. An event missing from it leaves expected as the starting
            // state's answers, so the change would be checked as altering nothing.
            switch (event) {
                case E::ProgramStarts: expected.program = true; break;
                case E::ProgramEnds: expected.program = false; break;
                case E::MoveGoes: expected.moveGoes = true; break;
                case E::MoveStops: expected.moveGoes = false; break;
                case E::PositioningBegins: expected.positioning = true; break;
                case E::PositioningEnds: expected.positioning = false; break;
                case E::ProbingBegins: expected.probing = true; break;
                case E::ProbingEnds: expected.probing = false; break;
                case E::ToolChangeBegins: expected.toolChange = true; break;
                case E::ToolChangeEnds: expected.toolChange = false; break;
            }
            // The message names the starting state, the event and the resulting state.
            EXPECT_TRUE(Ask(*to) == expected) << RunStateName(from) << " + " << RunEventName(event) << " -> "
                                              << RunStateName(*to);
        }
    }
}

// Checks each unordered pair once, since b starts at a + 1. No two states may give the same five
// answers, so the predicates alone tell every state apart.
TEST(RunState, NoTwoStatesSayTheSame) {
    for (int a = 0; a < kRunStates; ++a) {
        for (int b = a + 1; b < kRunStates; ++b)
            EXPECT_FALSE(Ask(StateAt(a)) == Ask(StateAt(b)))
                << RunStateName(StateAt(a)) << " " << RunStateName(StateAt(b));
    }
}

// The speeds flag is read through the reference after each change. The refused ProgramStarts
// during a tool change keeps ToolChange and leaves the flag false. ProbingBegins, after the tool
// change ends, sets the flag and counts as a console move. ProgramStarts, after probing ends,
// keeps the flag set but is no console move.
TEST(ConsoleRun, ARefusedChangeLeavesTheStateAndTheFramesSpeedsAsTheyWere) {
    ConsoleRun run;
    const bool& runningSpeeds = run.RunningSpeedsField();
    EXPECT_FALSE(runningSpeeds);
    ASSERT_TRUE(run.Change(RunEvent::ToolChangeBegins));
    EXPECT_FALSE(run.Change(RunEvent::ProgramStarts));
    EXPECT_EQ(run.State(), RunState::ToolChange);
    EXPECT_FALSE(runningSpeeds);
    ASSERT_TRUE(run.Change(RunEvent::ToolChangeEnds));
    ASSERT_TRUE(run.Change(RunEvent::ProbingBegins));
    EXPECT_TRUE(runningSpeeds);  // a probing move sends the running default
    EXPECT_TRUE(run.ConsoleMoveUnderWay());
    ASSERT_TRUE(run.Change(RunEvent::ProbingEnds));
    ASSERT_TRUE(run.Change(RunEvent::ProgramStarts));
    EXPECT_TRUE(runningSpeeds);  // and so does a program
    EXPECT_FALSE(run.ConsoleMoveUnderWay());
}

// Order matters: AskHold, then HoldBegins turns ProgramMoving into ProgramHeld and counts one hold
// while the request stays asked. Only HoldAnswered clears the request.
TEST(ConsoleRun, TheHoldJobStopsTheMoveCountsTheHoldAndThenAnswersTheRequest) {
    ConsoleRun run;
    run.Change(RunEvent::ProgramStarts);
    run.Change(RunEvent::MoveGoes);
    run.AskHold();
    run.HoldBegins();
    EXPECT_EQ(run.State(), RunState::ProgramHeld);
    EXPECT_EQ(run.HoldCount(), 1u);
    EXPECT_TRUE(run.HoldAsked());  // until the hold's frames are sent
    run.HoldAnswered();
    EXPECT_FALSE(run.HoldAsked());
}

}  // namespace
