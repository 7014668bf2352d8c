/*
 * Forwards each probing service to the console, its Link, its Run state or the Vparameters window.
 * The class keeps no state of its own.
 */
#include "ConsoleProbingServices.h"

#include "ControlUnit.h"
#include "ParameterFileWrite.h"
#include "Vparameters.h"

const TParameters& ConsoleProbingServices::Parameters() const { return c_.Params; }
// Reads the parameters window's controls into the caller's model. Nothing reaches c_.Params until
// CommitParameters copies a model over it.
void ConsoleProbingServices::TakeWindowsInto(TParameters& model) { Vparameters->Window_to_Variables(model); }
void ConsoleProbingServices::WriteParameterFile(const TParameters& model) { WriteConsoleParameterFile(c_, model); }
void ConsoleProbingServices::CommitParameters(const TParameters& model) { c_.Params = model; }

void ConsoleProbingServices::EnterDirectMode() { c_.Link.EnterDirectMode(); }
void ConsoleProbingServices::LeaveDirectMode() { c_.Link.LeaveDirectMode(); }

void ConsoleProbingServices::SelectWorkOffset(int system) { c_.SelectWorkOffset(system); }
void ConsoleProbingServices::ReselectWorkOffset() { c_.ReselectWorkOffset(); }
void ConsoleProbingServices::RefuseWorkOffsetInForce(const TParameters& model) const {
    c_.RefuseWorkOffsetInForce(model);
}

bool ConsoleProbingServices::ProgramRunning() const { return c_.Run.ProgramRunning(); }
bool ConsoleProbingServices::RefuseWhileMachineBusy() { return c_.RefuseWhileMachineBusy(); }
void ConsoleProbingServices::ResetMachine() { c_.ResetMachine(); }
uint64_t ConsoleProbingServices::SoftLimitStopCount() const { return c_.Run.SoftLimitStopCount(); }

void ConsoleProbingServices::ShowLastSoftLimitStop(const std::string& what) {
    // Builds the text from the last stop ConsoleRun kept, so it describes only the latest stop
    // even if SoftLimitStopCount rose more than once.
    c_.Edit1.SetText(SoftLimitStopText(c_, c_.Run.LastSoftLimitStop(), what));
}

void ConsoleProbingServices::PauseService() { c_.PauseService(); }

// Status texts and soft-limit texts share the Edit1 line, and each one replaces the last.
void ConsoleProbingServices::ShowStatus(const std::string& text) { c_.Edit1.SetText(text); }
std::string ConsoleProbingServices::ManualVelocityText() const { return c_.Tman_vel.Text(); }
void ConsoleProbingServices::FocusMainWindow() { c_.SetFocus(); }
