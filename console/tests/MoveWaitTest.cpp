// The console's one wait for a move, through the machine's waiting role,
// without a port and on the test's clock: each end it tells, which end wins
// when several come at once, who runs the machine cycles, and the time bound.
#include <optional>

#include "ConsoleFixture.h"
#include "ConsoleMachine.h"
#include "ControllerBits.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// What a case's wait looks at, changed by what happens during the wait.
struct Watched {
    bool moveEnded = false;
    bool abandoned = false;
    int looks = 0;
};

struct EndCase {
    const char* name;
    MoveWaitCycles cycles;
    HoldEnds hold;
    ClosedPort closedPort;
    std::optional<double> boundMs;
    // Runs in the wait's first rest on the event loop, as an operator's
    // handler or the machine would.
    void (*during)(TControl_Unit&, Watched&);
    // The move ends by itself at this look; 0: only `during` ends it.
    int moveEndsAtLook;
    MoveWaitEnd expected;
};

constexpr auto kRunHere = MoveWaitCycles::RunHere;
constexpr auto kByTimer = MoveWaitCycles::ByUpdateTimer;
constexpr auto kGoesOn = ClosedPort::WaitsOnEvents;
constexpr auto kLinkEnds = ClosedPort::EndsTheWait;

void Nothing(TControl_Unit&, Watched&) {}
void MoveEnds(TControl_Unit&, Watched& w) { w.moveEnded = true; }
void ProbeTouches(TControl_Unit& c, Watched&) { c.Session.StoreInputB(c.Session.InputB() | InputBBit::Probe); }
void Reset(TControl_Unit& c, Watched&) { c.ResetMachine(); }
void ResetAndMoveEnd(TControl_Unit& c, Watched& w) {
    c.ResetMachine();
    w.moveEnded = true;
}
void AskForHold(TControl_Unit& c, Watched&) { c.Run.AskHold(); }
void Abandon(TControl_Unit&, Watched& w) { w.abandoned = true; }

class MoveWaitEnds : public ConsoleFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MoveWaitEnds, TellWhichEndCame) {
    const EndCase& k = GetParam();
    WriteParameters();
    TControl_Unit& c = Start();
    ConsoleMachine machine(c);
    Watched watched;
    MoveWait wait;
    wait.cycles = k.cycles;
    wait.hold = k.hold;
    wait.closedPort = k.closedPort;
    wait.boundMs = k.boundMs;
    wait.ended = [&] { return watched.moveEnded || ++watched.looks == k.moveEndsAtLook; };
    wait.touched = [&] { return (c.Session.InputB() & InputBBit::Probe) != 0; };
    wait.abandoned = [&] { return watched.abandoned; };
    DuringNextWait([&] { k.during(c, watched); });
    EXPECT_EQ(machine.AwaitMoveEnd(wait), k.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MoveWaitEnds,
    ::testing::Values(
        EndCase{"MoveEnded", kRunHere, HoldEnds::Never, kGoesOn, {}, MoveEnds, 0, MoveWaitEnd::MoveEnded},
        EndCase{"MoveEndedWhileTheTimerRunsTheCycles", kByTimer, HoldEnds::Never, kGoesOn, {}, MoveEnds, 0,
                MoveWaitEnd::MoveEnded},
        EndCase{"Touched", kRunHere, HoldEnds::Never, kGoesOn, {}, ProbeTouches, 0, MoveWaitEnd::Touched},
        EndCase{"TouchedWhileTheTimerRunsTheCycles", kByTimer, HoldEnds::Never, kGoesOn, {}, ProbeTouches, 0,
                MoveWaitEnd::Touched},
        EndCase{"Reset", kRunHere, HoldEnds::Never, kGoesOn, {}, Reset, 0, MoveWaitEnd::Reset},
        EndCase{"ResetWhileTheTimerRunsTheCycles", kByTimer, HoldEnds::Never, kGoesOn, {}, Reset, 0,
                MoveWaitEnd::Reset},
        // The Reset clears the console's move flags: the move "ends" with it.
        EndCase{"ResetOutranksTheMoveEndItCaused", kRunHere, HoldEnds::Never, kGoesOn, {}, ResetAndMoveEnd, 0,
                MoveWaitEnd::Reset},
        // The next cycle holds the axes.
        EndCase{"HoldOnceACycleHeldTheAxes", kRunHere, HoldEnds::WhenHeld, kGoesOn, {}, AskForHold, 0,
                MoveWaitEnd::Hold},
        EndCase{"HoldAskedFor", kByTimer, HoldEnds::WhenAsked, kGoesOn, {}, AskForHold, 0, MoveWaitEnd::Hold},
        // No cycle has held the axes yet: the request alone does not end it.
        EndCase{"HoldAskedForButNotYetCarriedOut", kByTimer, HoldEnds::WhenHeld, kGoesOn, {}, AskForHold, 6,
                MoveWaitEnd::MoveEnded},
        // The held move waits for RUN; here it ends by itself later.
        EndCase{"HoldThatDoesNotEndTheWait", kRunHere, HoldEnds::Never, kGoesOn, {}, AskForHold, 6,
                MoveWaitEnd::MoveEnded},
        EndCase{"LinkLost", kRunHere, HoldEnds::Never, kLinkEnds, {}, Nothing, 0, MoveWaitEnd::LinkLost},
        EndCase{"LinkLostWhileTheTimerRunsTheCycles", kByTimer, HoldEnds::Never, kLinkEnds, {}, Nothing, 0,
                MoveWaitEnd::LinkLost},
        EndCase{"Abandoned", kRunHere, HoldEnds::Never, kGoesOn, {}, Abandon, 0, MoveWaitEnd::Abandoned},
        EndCase{"TimedOut", kRunHere, HoldEnds::Never, kGoesOn, 50.0, Nothing, 0, MoveWaitEnd::TimedOut},
        EndCase{"TimedOutWhileTheTimerRunsTheCycles", kByTimer, HoldEnds::Never, kGoesOn, 50.0, Nothing, 0,
                MoveWaitEnd::TimedOut},
        // A bound that has not passed ends nothing.
        EndCase{"MoveEndedWithinItsBound", kRunHere, HoldEnds::Never, kGoesOn, 1000.0, Nothing, 4,
                MoveWaitEnd::MoveEnded}),
    CaseName{});

class MoveWaitTest : public ConsoleFixture {
protected:
    TControl_Unit& StartConsole() {
        WriteParameters();
        TControl_Unit& c = Start();
        c.Views.CountCyclesAfresh();  // counts the machine cycles from here (up to 10)
        return c;
    }
};

// The bound is measured on the console's clock, which the wait's rests move.
TEST_F(MoveWaitTest, ATimeBoundEndsTheWaitOnceItHasPassed) {
    TControl_Unit& c = StartConsole();
    ConsoleMachine machine(c);
    MoveWait wait;
    wait.cycles = MoveWaitCycles::ByUpdateTimer;
    wait.closedPort = ClosedPort::WaitsOnEvents;
    wait.ended = [] { return false; };
    wait.boundMs = 40;
    const MonotonicTime start = MonotonicNow();
    EXPECT_EQ(machine.AwaitMoveEnd(wait), MoveWaitEnd::TimedOut);
    EXPECT_GE(MsSince(start), 40);
    EXPECT_LT(MsSince(start), 50);
}

// Who runs the cycles: the wait itself, one before each look but the first,
// or the update timer, while the wait only rests on the event loop.
TEST_F(MoveWaitTest, RunHereRunsACycleBetweenTwoLooksAndTheTimerWayRunsNone) {
    struct Way {
        MoveWaitCycles cycles;
        int cyclesRun;
    } ways[] = {{MoveWaitCycles::RunHere, 3}, {MoveWaitCycles::ByUpdateTimer, 0}};
    TControl_Unit& c = StartConsole();
    ConsoleMachine machine(c);
    for (const Way& way : ways) {
        c.Views.CountCyclesAfresh();
        int looks = 0;
        MoveWait wait;
        wait.cycles = way.cycles;
        wait.closedPort = ClosedPort::WaitsOnEvents;
        wait.ended = [&] { return ++looks == 4; };
        EXPECT_EQ(machine.AwaitMoveEnd(wait), MoveWaitEnd::MoveEnded);
        EXPECT_EQ(c.Views.CyclesCounted(), way.cyclesRun) << static_cast<int>(way.cycles);
    }
}

// A move that has ended already, or a sequence that a Reset ended between
// two of its waits, runs no cycle.
TEST_F(MoveWaitTest, EndsThatCameBeforeTheWaitEndItBeforeAnyCycle) {
    TControl_Unit& c = StartConsole();
    ConsoleMachine machine(c);
    MoveWait wait;
    wait.closedPort = ClosedPort::WaitsOnEvents;
    wait.ended = [] { return true; };
    EXPECT_EQ(machine.AwaitMoveEnd(wait), MoveWaitEnd::MoveEnded);
    const SequenceStart start{c.Run.ResetCount(), c.Run.HoldCount()};
    c.ResetMachine();
    wait.since = start;
    wait.ended = [] { return false; };
    c.Views.CountCyclesAfresh();
    EXPECT_EQ(machine.AwaitMoveEnd(wait), MoveWaitEnd::Reset);
    EXPECT_EQ(c.Views.CyclesCounted(), 0);
}

}  // namespace
