/*
 * Each RunState stands for one combination of five flags, looked up in kStates. RunStateAfter
 * takes the current state's flags, lets MayBegin refuse the event, sets or clears the one flag the
 * event names, and maps the new combination back to a state. The query functions each read a
 * single flag of the state's row.
 */
#include "RunState.h"

#include <array>

namespace {

// What each state is made of. The table lists every state once, so a
// combination that is not in it cannot be entered.
struct Parts {
    bool program = false;
    bool moveGoes = false;
    bool positioning = false;
    bool probing = false;
    bool toolChange = false;
    friend bool operator==(const Parts&, const Parts&) = default;
};

struct Row {
    RunState state;
    const char* name;
    Parts parts;
};

// Short names keep the five flags of each row lined up under the column heading below.
constexpr bool P = true, _ = false;
// program, move goes, positioning, probing, tool change
constexpr std::array<Row, kRunStates> kStates{{
    {RunState::Idle, "Idle", {_, _, _, _, _}},
    {RunState::ProgramMoving, "ProgramMoving", {P, P, _, _, _}},
    {RunState::ProgramHeld, "ProgramHeld", {P, _, _, _, _}},
    {RunState::ProgramProbing, "ProgramProbing", {P, P, _, P, _}},
    {RunState::ProgramProbingHeld, "ProgramProbingHeld", {P, _, _, P, _}},
    {RunState::MoveSetUp, "MoveSetUp", {_, P, _, _, _}},
    {RunState::Positioning, "Positioning", {_, P, P, _, _}},
    {RunState::PositioningHeld, "PositioningHeld", {_, _, P, _, _}},
    {RunState::Probing, "Probing", {_, P, _, P, _}},
    {RunState::ProbingHeld, "ProbingHeld", {_, _, _, P, _}},
    {RunState::ProbeCyclePositioning, "ProbeCyclePositioning", {_, P, P, P, _}},
    {RunState::ProbeCyclePositioningHeld, "ProbeCyclePositioningHeld", {_, _, P, P, _}},
    {RunState::ToolChange, "ToolChange", {_, _, _, _, P}},
    {RunState::ToolChangeMoveSetUp, "ToolChangeMoveSetUp", {_, P, _, _, P}},
    {RunState::ToolChangePositioning, "ToolChangePositioning", {_, P, P, _, P}},
    {RunState::ToolChangePositioningHeld, "ToolChangePositioningHeld", {_, _, P, _, P}},
}};

// Listed in RunEvent's order, since RunEventName indexes this array by the event's value.
constexpr const char* kEventNames[kRunEvents] = {
    "ProgramStarts",  "ProgramEnds",   "MoveGoes",         "MoveStops",      "PositioningBegins",
    "PositioningEnds", "ProbingBegins", "ProbingEnds",      "ToolChangeBegins", "ToolChangeEnds",
};

// The rows of kStates follow RunState's order, so a state's value is its row index; reordering the
// table or the enum alone would give states the wrong parts and names.
const Parts& PartsOf(RunState state) { return kStates[static_cast<int>(state)].parts; }

// No two rows share the same parts, so at most one row matches; a combination with no row yields
// no state.
std::optional<RunState> StateOf(const Parts& parts) {
    for (const Row& row : kStates) {
        if (row.parts == parts) return row.state;
    }
    return std::nullopt;
}

// Whether the event may begin what it begins, in a state made of `now`.
bool MayBegin(const Parts& now, RunEvent event) {
    switch (event) {
        // A program's moves and a console sequence's would drive the same axes.
        case RunEvent::ProgramStarts: return !now.program && !now.positioning && !now.probing && !now.toolChange;
        // moveGoes is not checked, so GET may begin while a console move stands: MoveSetUp
        // {_,P,_,_,_} becomes ToolChangeMoveSetUp {_,P,_,_,P}.
        case RunEvent::ToolChangeBegins: return !now.program && !now.positioning && !now.probing && !now.toolChange;
        // Inside a tool change this is allowed: ToolChangeMoveSetUp becomes ToolChangePositioning.
        case RunEvent::PositioningBegins: return !now.program;
        // Allowed inside a program: ProgramMoving becomes ProgramProbing.
        case RunEvent::ProbingBegins: return !now.toolChange;
        default: return true;
    }
}

}  // namespace

std::optional<RunState> RunStateAfter(RunState state, RunEvent event) {
    const Parts now = PartsOf(state);
    if (!MayBegin(now, event)) return std::nullopt;
    // Only the flag the event names changes; for example MoveStops in Positioning {_,P,P,_,_}
    // gives {_,_,P,_,_}, PositioningHeld.
    Parts next = now;
    switch (event) {
        case RunEvent::ProgramStarts: next.program = true; break;
        case RunEvent::ProgramEnds: next.program = false; break;
        case RunEvent::MoveGoes: next.moveGoes = true; break;
        case RunEvent::MoveStops: next.moveGoes = false; break;
        case RunEvent::PositioningBegins: next.positioning = true; break;
        case RunEvent::PositioningEnds: next.positioning = false; break;
        case RunEvent::ProbingBegins: next.probing = true; break;
        case RunEvent::ProbingEnds: next.probing = false; break;
        case RunEvent::ToolChangeBegins: next.toolChange = true; break;
        case RunEvent::ToolChangeEnds: next.toolChange = false; break;
    }
    // A combination the table lacks is refused here just as MayBegin's refusals are.
    return StateOf(next);
}

bool ProgramRuns(RunState state) { return PartsOf(state).program; }
bool MoveGoes(RunState state) { return PartsOf(state).moveGoes; }
bool PositioningWaited(RunState state) { return PartsOf(state).positioning; }
bool ProbingWaited(RunState state) { return PartsOf(state).probing; }
bool ToolChangeRuns(RunState state) { return PartsOf(state).toolChange; }

const char* RunStateName(RunState state) { return kStates[static_cast<int>(state)].name; }
const char* RunEventName(RunEvent event) { return kEventNames[static_cast<int>(event)]; }
