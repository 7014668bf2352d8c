#include "ProgramStepGuard.h"

#include <exception>

#include "ControlUnit.h"
#include "ErrorBoundary.h"
#include "RunMDI.h"

namespace {

// A failed block must not leave the run going: the next cycle would drop
// it and go on, and an error repeating every cycle would stack messages.
void HoldAndEndRun(TControl_Unit& c) {
    c.Run.AskHold();  // the hold job of this same cycle stops the axes
    c.Run.Change(RunEvent::ProgramEnds);
    c.Run.Change(RunEvent::MoveStops);
    VRunMDI->AbandonRun();
}

}  // namespace

void RunProgramStepGuarded(TControl_Unit& console, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // Stopped before the message, whose box runs a nested message loop.
        HoldAndEndRun(console);
        const std::exception_ptr error = std::current_exception();
        RunGuarded([error] { std::rethrow_exception(error); });
    }
}
