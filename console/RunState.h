#pragma once
// What the console runs, as one value: a part program (its move going or
// held, a probing move of it waiting for the touch), a console sequence's
// moves outside a program (a positioning move waited for, a probing move
// waiting for the touch, both at a probe cycle's start, or a move set up and
// no longer waited for), the rack tool change, or nothing. RunStateAfter is
// the one place that says which changes are allowed: a change that would
// make two of these run at once is refused, and ending what does not run
// changes nothing.
//
// What the states mean to the rest of the console, each a question asked of
// the state: a program runs (RUN resumes it, the line feeder feeds it, the
// frames send a zero speed as the running default); its move goes (RUN has
// nothing to resume; held jog keys and the handwheel wait, also for a
// console move set up outside a program until a HOLD or a Reset stops it);
// a console wait watches the move's end (the progress hook reports it and
// starts no program block on it); a probing wait runs (the end latches the
// touch point; the frames send the running default too); a tool change runs.
#include <cstdint>
#include <optional>

enum class RunState : uint8_t {
    Idle,                       // nothing runs, no move set up
    // A part program runs.
    ProgramMoving,              // its move goes
    ProgramHeld,                // held: a HOLD, a single step, M0, a refused cut, before RUN's first block
    ProgramProbing,             // its probing move (G10) waits for the touch
    ProgramProbingHeld,         // the same, held
    // A console sequence's moves outside a program (tool measuring, probe
    // cycles, the digitizer).
    MoveSetUp,                  // a move set up and no longer waited for: it stands until a HOLD or Reset
    Positioning,                // a positioning move goes, its end waited for
    PositioningHeld,            // the same, held before its end
    Probing,                    // a probing move goes, waiting for the touch
    ProbingHeld,                // a probing wait with no move going: a probe cycle before its first move, or held
    ProbeCyclePositioning,      // a probe cycle's positioning move while its probing mark still stands
    ProbeCyclePositioningHeld,  // the same, held
    // The rack tool change.
    ToolChange,                 // between its moves
    ToolChangeMoveSetUp,        // between its moves, the last one set up
    ToolChangePositioning,      // one of its positioning moves goes, its end waited for
    ToolChangePositioningHeld,  // the same, held
};
inline constexpr int kRunStates = 16;

enum class RunEvent : uint8_t {
    ProgramStarts,      // RUN starts a program: only when no other run and no console wait runs
    ProgramEnds,        // its end, an error, a lost link or power, a disconnect, a Reset
    MoveGoes,           // a move set up, or RUN resuming a held one
    MoveStops,          // a HOLD, a refused cut, a program's end, a Reset
    PositioningBegins,  // a console positioning wait: not inside a program
    PositioningEnds,
    ProbingBegins,      // a probing wait: not inside a tool change
    ProbingEnds,
    ToolChangeBegins,   // GET: only when nothing else runs
    ToolChangeEnds,
};
inline constexpr int kRunEvents = 10;

// The state after the event, or none when the event is refused in `state`.
std::optional<RunState> RunStateAfter(RunState state, RunEvent event);
// Whether RunStateAfter allows the event: a sequence asks before it writes
// the targets of a move whose wait the event begins.
inline bool MayRunStateChange(RunState state, RunEvent event) { return RunStateAfter(state, event).has_value(); }

// The questions the console asks of the state.
bool ProgramRuns(RunState state);
bool MoveGoes(RunState state);
bool PositioningWaited(RunState state);  // a console wait for a positioning move's end
bool ProbingWaited(RunState state);      // a probing wait (of a program or the console)
bool ToolChangeRuns(RunState state);

const char* RunStateName(RunState state);
const char* RunEventName(RunEvent event);
