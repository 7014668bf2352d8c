/*
 * Adapts the console's main window, c_, to the ConsoleMachine interface. Most members read or
 * write one field of an axis record, the run state, the outputs or a window control, and do
 * nothing more. Setting targets, defining home, marking console moves and reporting a move end add
 * checks or an order of steps of their own. Offsets tables and work positions go through the
 * offsets window's edits and measure buttons. Rack settings go through the parameters window.
 */
#include "ConsoleMachine.h"

#include "AxisStepRange.h"

#include "ConsoleMoveWait.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "EventLoop.h"
#include "MoveSetup.h"
#include "Offsets.h"
#include "Rounding.h"
#include "Errors.h"
#include "VDigitize.h"
#include "Vparameters.h"

namespace {

// Writes the member named by field on each axis whose entry in values is set; axes with no value
// keep theirs, and Present is not consulted here.
template <class Field>
void SetAxisField(TControl_Unit& c, const AxisValues& values, Field field) {
    for (int n = 0; n < kAxisCount; ++n) {
        if (values[n]) c.Axes[n].*field = *values[n];
    }
}

// Maps a table and entry to the offsets window's edit; any table not listed is a work offset
// system numbered by its distance from G54 in the enum, so a table two past G54 gives system 2.
TEdit& OffsetsEdit(OffsetsTable table, int entry) {
    switch (table) {
        case OffsetsTable::Variables: return Offsets->Var(entry);
        case OffsetsTable::ToolLengths: return Offsets->Length(entry);
        case OffsetsTable::ToolRadii: return Offsets->Radius(entry);
        case OffsetsTable::Fixture: return Offsets->Fixture(entry);
        default: return Offsets->WorkOffset(static_cast<int>(table) - static_cast<int>(OffsetsTable::G54), entry);
    }
}

}  // namespace

// ---- axes and moves ----

const TParameters& ConsoleMachine::Parameters() const { return c_.Params; }
bool ConsoleMachine::AxisPresent(int axis) const { return c_.Axes[axis].Present; }
int32_t ConsoleMachine::Position(int axis) const { return c_.Axes[axis].Position; }
int32_t ConsoleMachine::MachinePosition(int axis) const { return c_.Axes[axis].MachinePosition; }
int32_t ConsoleMachine::Target(int axis) const { return c_.Axes[axis].Target; }
int32_t ConsoleMachine::EndTarget(int axis) const { return c_.Axes[axis].EndTarget; }
int32_t ConsoleMachine::OffsetSteps(int axis) const { return c_.Axes[axis].OffsetSteps; }
// True while the MoveComplete bit is set in the axis status the session holds.
bool ConsoleMachine::MoveComplete(int axis) const {
    return (c_.Session.AxisStatus(axis) & AxisStatusBit::MoveComplete) != 0;
}
// The controller takes target plus offset (plus the backlash when moving
// plus): each sum is checked in 64 bits before any target is taken, so that
// none wraps and sends its axis the wrong way. The error ends the block.
void ConsoleMachine::SetTargets(const AxisValues& steps) {
    for (int n = 0; n < kAxisCount; ++n) {
        // Entries with no value, and axes not present, skip the range check.
        if (!steps[n] || !c_.Axes[n].Present) continue;
        // The sum is formed in 64 bits: a target of 2147483000 steps with an offset of 1000 gives
        // 2147484000, past the int32 maximum 2147483647, and fails the check instead of wrapping.
        const int64_t chipTarget = int64_t{*steps[n]} + c_.Axes[n].OffsetSteps;
        // The plain sum and the sum with backlash must both fit; a failure on either throws,
        // naming the axis by its letter from XYZA.
        if (!FitsAxisRange(chipTarget) || !FitsAxisRange(chipTarget + c_.Jog.BacklashInForce(n)))
            throw Exception(std::string("The ") + "XYZA"[n] + " target with the offsets in force is beyond the axis range");
    }
    // Reached only when every axis passed, so a throw leaves all targets as they were.
    SetAxisField(c_, steps, &TAxisState::Target);
}
void ConsoleMachine::SetEndTargets(const AxisValues& steps) { SetAxisField(c_, steps, &TAxisState::EndTarget); }
void ConsoleMachine::SetSpeeds(const AxisValues& velocityWords) { SetAxisField(c_, velocityWords, &TAxisState::Speed); }
void ConsoleMachine::SetOffsetSteps(int axis, int32_t steps) { c_.Axes[axis].OffsetSteps = steps; }
bool ConsoleMachine::HomeDefinitionPending(int axis) const { return c_.Jog.HomeDefinitionPending(axis); }
void ConsoleMachine::RequestHomeDefinition(int axis) { c_.Jog.RequestHomeDefinition(axis); }

// The controller counts the axis as 0 from here: in work steps that is
// minus its offset, and the axis is told to stay there.
void ConsoleMachine::DefineHomeHere(int axis) {
    // The watch starts before DefineAxisHome, whose 200 ms wait lets a Reset come in; that Reset
    // must also keep the positions below from being rewritten.
    const ResetWatch watch(c_);
    c_.DefineAxisHome(axis);
    TAxisState& a = c_.Axes[axis];
    // After a Reset, or on an absent axis, the record keeps its old positions.
    if (watch.ResetSince() || !a.Present) return;
    a.MachinePosition = 0;
    // The negation is done in 64 bits, so not even the most negative offset is negated in int32;
    // an offset of 500 steps gives a work position of -500.
    a.Position = Wrap32(-int64_t{a.OffsetSteps});
    // Target and end target equal the new position, so no move is left pending.
    a.Target = a.EndTarget = a.Position;
}

double ConsoleMachine::TouchPoint(int axis) const { return c_.Touch.Point(axis); }
void ConsoleMachine::LatchTouchPoint() { c_.LatchTouchPoint(); }
bool ConsoleMachine::ProbeInputOn() const { return (c_.Session.InputB() & InputBBit::Probe) != 0; }

// The run state makes the mark: one it refuses (a positioning wait inside a
// program, a probing wait inside the rack tool change) is not made.
void ConsoleMachine::MarkConsoleMove(ConsoleMove move, bool underWay) {
    // Probing has its own pair of run events; every other move kind counts as positioning.
    if (move == ConsoleMove::Probing) c_.Run.Change(underWay ? RunEvent::ProbingBegins : RunEvent::ProbingEnds);
    else c_.Run.Change(underWay ? RunEvent::PositioningBegins : RunEvent::PositioningEnds);
}

bool ConsoleMachine::ConsoleMoveMarked(ConsoleMove move) const {
    return move == ConsoleMove::Probing ? c_.Run.ProbingWaited() : c_.Run.PositioningWaited();
}

bool ConsoleMachine::ConsoleMoveUnderWay() const { return c_.Run.ConsoleMoveUnderWay(); }

// A probing wait latches where the move ended; every wait of the console
// for a move end is released. While the digitizer's surface or multiple
// pattern runs, every move end is a point of it.
void ConsoleMachine::ReportMoveEnd() {
    // Tested before the end events below are raised, so it sees the probing wait as it stood when
    // the move ended.
    if (c_.Run.ProbingWaited()) c_.LatchTouchPoint();
    // A touch is noted on every move end, probing or not.
    c_.Touch.NoteTouched(true);
    // Both end events are raised whatever was waited for, so either kind of wait is released.
    c_.Run.Change(RunEvent::ProbingEnds);
    c_.Run.Change(RunEvent::PositioningEnds);
    // While a digitizer pattern runs, a point is latched here even when no probing wait was
    // marked.
    if (VDigitize->SurfaceRunning || VDigitize->MultipleRunning) c_.LatchTouchPoint();
}

// ---- spindle, outputs and the tool clamp ----

bool ConsoleMachine::SpindleOn() const { return c_.Outputs.SpindleOn(); }

void ConsoleMachine::StartSpindle(SpindleDirection direction) {
    // Any direction other than Forward starts reverse.
    if (direction == SpindleDirection::Forward) c_.SpindleForward();
    else c_.SpindleReverse();
}

void ConsoleMachine::StopSpindle() { c_.SpindleStop(); }

void ConsoleMachine::SwitchOutput(SwitchedOutput output, bool on) {
    switch (output) {
        case SwitchedOutput::Coolant: on ? c_.CoolantOn() : c_.CoolantOff(); break;
        case SwitchedOutput::Output6: on ? c_.Output6On() : c_.Output6Off(); break;
        case SwitchedOutput::Relay7: on ? c_.Relay7On() : c_.Relay7Off(); break;
        case SwitchedOutput::Relay8: on ? c_.Relay8On() : c_.Relay8Off(); break;
    }
}

void ConsoleMachine::ClampTool() { c_.ClampTool(); }
void ConsoleMachine::UnclampTool() { c_.UnclampTool(); }

void ConsoleMachine::ShowSpindleSpeed(const std::string& rpmText) { c_.TSpindle.SetText(rpmText); }

void ConsoleMachine::SetSpindleSpeed(double rpm, uint8_t speedByte) {
    // The rpm and the speed byte both go to the outputs record; the shown text changes only
    // through ShowSpindleSpeed.
    c_.Outputs.TakeSpindleSpeed(rpm, speedByte);
}

// ---- offsets and tools ----

void ConsoleMachine::SetToolTimeLeft(int tool, double days) { c_.Params.GeneralParams.ToolTime[tool] = days; }
double ConsoleMachine::ToolLengthOffset() const { return c_.Tool.LengthOffset(); }
void ConsoleMachine::SetToolLengthOffset(double mm) { c_.Tool.SetLengthOffset(mm); }
double ConsoleMachine::CutterRadius() const { return c_.Tool.CutterRadius(); }
void ConsoleMachine::SetCutterRadius(double mm) { c_.Tool.SetCutterRadius(mm); }
std::string ConsoleMachine::SpindleToolText() const { return c_.Spdl_Tool.Text(); }
void ConsoleMachine::SetSpindleToolText(const std::string& text) { c_.Spdl_Tool.SetText(text); }

std::string ConsoleMachine::RackEditText(const std::string& key) const {
    // A key with no rack edit throws, naming the key, rather than returning empty text.
    TEdit* edit = Vparameters->RackEdit(key);
    if (!edit) throw Exception("no rack setting " + key);
    return edit->Text();
}

// The work offsets, through the offsets window.
void ConsoleMachine::SelectWorkOffset(int system) {
    // Systems 0 to 3 select G54 to G57; any other number, negative ones included, selects G58.
    switch (system) {
        case 0: c_.SelectG54(); break;
        case 1: c_.SelectG55(); break;
        case 2: c_.SelectG56(); break;
        case 3: c_.SelectG57(); break;
        default: c_.SelectG58(); break;
    }
}

bool ConsoleMachine::WorkSystemTicked(int system) const { return Offsets->WorkSystemBox(system)->Checked(); }

const std::string& ConsoleMachine::OffsetsEditText(OffsetsTable table, int entry) const {
    return OffsetsEdit(table, entry).Text();
}

void ConsoleMachine::SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) {
    OffsetsEdit(table, entry).SetText(text);
}
void ConsoleMachine::StoreOffsets() { Offsets->StoreOffsets(); }

void ConsoleMachine::SetWorkPosition(int axis, const std::string& valueText) {
    // The value is written into the axis's measure field, and then that axis's measure button is
    // clicked; axis 3 and any higher index use A's button.
    Offsets->MeasureValue(axis).SetText(valueText);
    switch (axis) {
        case 0: Offsets->MeasureXClick(); break;
        case 1: Offsets->MeasureYClick(); break;
        case 2: Offsets->MeasureZClick(); break;
        default: Offsets->MeasureAClick(); break;
    }
}

// ---- waiting and time ----

void ConsoleMachine::Delay(double ms) { c_.Delay(ms); }
bool ConsoleMachine::PortOpen() const { return c_.PortOpen(); }
void ConsoleMachine::RunMachineCycle() { c_.MachineCycle(); }
bool ConsoleMachine::MachineCycleUnderWay() const { return c_.MachineCycleUnderWay(); }
bool ConsoleMachine::UpdateTimerEnabled() const { return c_.Timer_Update.Enabled(); }
void ConsoleMachine::EnableUpdateTimer(bool enabled) { c_.Timer_Update.SetEnabled(enabled); }
// Inside the update timer's own cycle, only messages known to wait: the loop
// that runs that cycle processes the rest right after it (MachineCycle.cpp).
void ConsoleMachine::ProcessMessages() {
    if (c_.MessagesLeftToTheLoop()) {
        ProcessMessagesKnownToWait();
    } else {
        ::ProcessMessages();
    }
}
MoveWaitEnd ConsoleMachine::AwaitMoveEnd(const MoveWait& wait) { return ::AwaitMoveEnd(c_, wait); }
MoveWaitEnd ConsoleMachine::WaitForProbeTouch() { return c_.WaitForProbeTouch(); }
// These are counters: comparing a count taken before a wait with one taken after it shows whether
// a Reset or a hold came in between.
bool ConsoleMachine::ResetRunning() const { return c_.Run.ResetRunning(); }
uint64_t ConsoleMachine::ResetCount() const { return c_.Run.ResetCount(); }
uint64_t ConsoleMachine::HoldCount() const { return c_.Run.HoldCount(); }
double ConsoleMachine::LocalDateTimeDays() const { return ::LocalDateTimeDays(); }

// ---- the operator's settings and messages ----

int32_t ConsoleMachine::CuttingFeedPercent() const { return c_.Overrides.CuttingFeed(); }
int32_t ConsoleMachine::RapidFeedPercent() const { return c_.Overrides.Rapid(); }
// The check boxes are read at each call, so a change the operator makes during a run is seen at
// the next read.
bool ConsoleMachine::SingleStepTicked() const { return c_.SingleStep.Checked(); }
bool ConsoleMachine::OptionalStopTicked() const { return c_.Opt_Stop_Check.Checked(); }
bool ConsoleMachine::BlockSkipTicked() const { return c_.Block_skip_check.Checked(); }
bool ConsoleMachine::SpindleInterlockTicked() const { return c_.SPL_Interlock.Checked(); }
void ConsoleMachine::ShowStatus(const std::string& text) { c_.Edit1.SetText(text); }

// ---- the loaded program and its run ----

int ConsoleMachine::LoadedLineCount() const { return c_.Program_list.Lines().Count(); }
std::string ConsoleMachine::ProgramText(int line) const { return c_.Program_list.Lines().Line(line); }
int32_t ConsoleMachine::ProgramLine() const { return c_.Run.ProgramLine(); }
void ConsoleMachine::SetProgramLine(int32_t line) { c_.Run.SetProgramLine(line); }
int32_t ConsoleMachine::ProgramLineCount() const { return c_.Run.ProgramLineCount(); }
void ConsoleMachine::SetProgramLineCount(int32_t count) { c_.Run.SetProgramLineCount(count); }
bool ConsoleMachine::ProgramRunning() const { return c_.Run.ProgramRunning(); }
void ConsoleMachine::SetProgramRunning(bool running) {
    // The flag is not stored here; it becomes a ProgramStarts or ProgramEnds event of the run
    // state.
    c_.Run.Change(running ? RunEvent::ProgramStarts : RunEvent::ProgramEnds);
}
bool ConsoleMachine::MoveActive() const { return c_.Run.MoveActive(); }
void ConsoleMachine::SetMoveActive(bool active) { c_.Run.Change(active ? RunEvent::MoveGoes : RunEvent::MoveStops); }
// The line feeder runs whenever a program runs: RUN starts both.
void ConsoleMachine::StartLineFeeder() {}
void ConsoleMachine::RunProgram() { c_.RunProgram(); }
void ConsoleMachine::RequestHold() { c_.Run.AskHold(); }
bool ConsoleMachine::HoldRequested() const { return c_.Run.HoldAsked(); }
void ConsoleMachine::ResetMachine() { c_.ResetMachine(); }

// This only notes that a refresh is owed; nothing is redrawn in this call.
void ConsoleMachine::RequestHandwheelRefresh() { c_.Handwheel.OweRefresh(); }
