/*
 * Carries out ConsoleRun's state changes and keeps its counters.
 */
#include "ConsoleRun.h"

bool ConsoleRun::Change(RunEvent event) {
    const std::optional<RunState> next = RunStateAfter(state_, event);
    if (!next) return false;
    state_ = *next;
    // Recomputed on every accepted change, so the field the machine cycle reads always matches the
    // state.
    runningSpeeds_ = ProgramRunning() || ProbingWaited();
    return true;
}

void ConsoleRun::HoldBegins() {
    // The hold is counted even when the MoveStops change is refused and the state stays as it was.
    Change(RunEvent::MoveStops);
    ++holds_;
}

void ConsoleRun::ResetBegins() {
    ++resets_;
    ++resetDepth_;
}

void ConsoleRun::NoteSoftLimitStop(SoftLimitStop stop) {
    lastSoftLimitStop_ = stop;
    ++softLimitStops_;
}
