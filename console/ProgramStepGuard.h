#pragma once
// The one error boundary of a running program's steps in the machine cycle.
#include <functional>

class TControl_Unit;

// Runs one step of a running program (a block change, a following or arc
// step, feeding a line). An error in it holds the axes, ends the run and
// shows one message; the machine cycle that called it goes on.
void RunProgramStepGuarded(TControl_Unit& console, const std::function<void()>& step);
