#pragma once
// The one wait for a move: every sequence that waits for motion (the
// program's canned cycles and its waits for a move's end, the probe cycles,
// the digitizer, homing, the rack tool change and the tool measuring's
// positioning moves) runs machine cycles until its move ends, or a Reset, a
// HOLD, a lost link or a time bound ends it, and is told which.
//
// The wait looks at its ends before every machine cycle it runs, or, where
// the update timer runs the cycles, every few milliseconds on the event loop.
// The request states the caller's own way: who runs the cycles, what "the
// move has ended" means for it, whether a HOLD or a closed port ends it.
//
// Bounds. Every wait ends on a Reset since its sequence began, and the
// operator can always give one: the Reset button and the pendant key run as
// handlers nested in the wait. Besides:
// - the program's waits (a canned cycle's sub-moves and its wait for RUN, a
//   block's wait for its move's end) end when the run ends or the port
//   closes;
// - the console's positioning moves (tool change, tool measuring) on a HOLD
//   asked for, a soft-limit stop or a closed port;
// - the probe cycles' and the digitizer's moves once a HOLD has held the
//   axes, the digitizer's also once the walk has lost the part;
// - homing when "Home" is unticked.
// The probing wait, homing and the probe cycles' and digitizer's moves go
// on without a port, resting on the event loop: the Reset ends them.
// A time bound is given only to a wait that no move of the machine can still
// be making when the bound passes. A wait for motion gets none: a move at a
// low feed or a 0 % override, or one held until RUN, may last any time, and
// a clock that cut it short would let the sequence go on while the machine
// still moves. None of the waits above has one: stopping the machine is the
// Reset's and the HOLD's job, not the clock's.
#include <cstdint>
#include <functional>
#include <optional>

// Which end came. Where several came at once, the first in this order: the
// ends that stop the caller's sequence come before the move's own ends.
enum class MoveWaitEnd {
    Reset,      // a Reset since the sequence began
    Hold,       // a HOLD, where the request lets one end the wait
    LinkLost,   // the port is closed, where the request lets that end the wait
    Abandoned,  // the caller's own reason to stop (its run ended, "Home" unticked)
    Touched,    // the request's touch came (the probe, or what stands for it)
    MoveEnded,  // the move has ended, as the request's `ended` says
    TimedOut,   // the request's time bound passed
};

// Who runs the machine cycles while the wait lasts.
enum class MoveWaitCycles {
    // The wait runs them one after the other; the update timer stays as the
    // caller has set it (a sequence that runs its own cycles switches it off).
    RunHere,
    // The wait sleeps on the event loop between its looks; the update timer
    // runs the cycles and their handlers, and the progress hook reports the end.
    ByUpdateTimer,
};

// What a HOLD does to the wait.
enum class HoldEnds {
    Never,      // the move stands held until RUN sets it going, and the wait goes on
    WhenHeld,   // once a machine cycle has held the axes
    WhenAsked,  // as soon as a HOLD is asked for, before a cycle holds the axes
};

// What a closed port does to the wait.
enum class ClosedPort {
    EndsTheWait,    // the link is lost: no move end can be seen any more
    WaitsOnEvents,  // the wait goes on, resting on the event loop after each cycle
};

// The Reset and HOLD counters as the caller's sequence began: its waits end
// on one since then, also when it came between two of them.
struct SequenceStart {
    uint64_t resets = 0;
    uint64_t holds = 0;
};

struct MoveWait {
    MoveWaitCycles cycles = MoveWaitCycles::RunHere;
    // The counters its sequence noted; none: those at the wait's start.
    std::optional<SequenceStart> since;
    // The move has ended as the caller sees it: the progress hook has
    // reported its end, the axis has reached its switch, RUN has set a held
    // move going again. Looked at first, at every look.
    std::function<bool()> ended;
    // Looked at right after every cycle the wait runs (after every rest on
    // the event loop where the timer runs them); once true, the next look
    // ends the wait as Touched.
    std::function<bool()> touched;
    // The caller's own reasons to stop; none: no such reason.
    std::function<bool()> abandoned;
    HoldEnds hold = HoldEnds::Never;
    ClosedPort closedPort = ClosedPort::EndsTheWait;
    // With the port open, the window's messages are handled once more after
    // each cycle the wait runs.
    bool messagesAfterEachCycle = false;
    // The longest the wait may last, in ms on the console's monotonic clock;
    // none: no time bound (see the rule above).
    std::optional<double> boundMs;
};
