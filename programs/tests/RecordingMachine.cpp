/*
 * Implements the test machine's commands: each call first appends its text line to the trace, then
 * changes the shared state the way the console would, so later reads return what was written.
 * Calls that stand for nested console work (Delay, RUN, machine cycle, messages, storing offsets,
 * setting a position) then run the test's hook through Run. AwaitMoveEnd loops over machine cycles
 * or message handling and checks the ways a wait can end in a fixed order. WaitForProbeTouch
 * builds such a wait and stops the axes afterwards. Waits end on resets, holds and the port flag
 * read from the state, so a hook can end a wait by changing them.
 */
#include "RecordingMachine.h"

#include "NumberText.h"
#include "Rounding.h"

namespace {

// Indexed by axis number 0..3; AxisText, the offset trace and the home traces all take their
// letter from here.
constexpr char kAxisLetters[] = "XYZA";
// Axis index of Z, the only axis that also gets the tool length offset in SelectWorkOffset.
constexpr int kZ = 2;

// "X1500 Z-3": the axes that have a value.
std::string AxisText(const AxisValues& values) {
    std::string text;
    for (int n = 0; n < 4; ++n) {
        if (!values[n]) continue;
        if (!text.empty()) text += ' ';
        // Absent axes are skipped, and a space goes only between written entries, so a set with no
        // values gives "" and the trace line ends at its label.
        text += kAxisLetters[n] + IntToStr(*values[n]);
    }
    return text;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

void Run(const std::function<void()>& hook) {
    // An unset hook is skipped, so a test sets only the hooks it needs.
    if (hook) hook();
}

}  // namespace

void RecordingMachine::Reset() {
    Record("reset");
    // Moving the counter is what ends a running wait: AwaitMoveEnd and WaitForProbeTouch compare
    // it against the count they started with. HoldCount is left as it is.
    ++state.ResetCount;
    state.ProgramRunning = false;
    state.MoveActive = false;
    state.HoldRequest = false;
    state.ProgramFeedActive = false;
    state.SpindleOn = false;
    state.ConsoleMoveUnderWay = false;
    for (RecordedAxis& axis : state.Axes) {
        axis.HomeDefinitionPending = false;
        // A present axis's target snaps to where it stands, so no move is left pending after the
        // reset.
        if (axis.Present) axis.Target = axis.Position;
    }
}

std::string RecordingMachine::TraceText() const {
    std::string text;
    for (const std::string& line : trace) text += line + "\n";
    return text;
}

bool RecordingMachine::Traced(const std::string& line) const {
    for (const std::string& traced : trace) {
        if (traced == line) return true;
    }
    return false;
}

void RecordingMachine::SetTargets(const AxisValues& steps) {
    Record("targets " + AxisText(steps));
    for (int n = 0; n < 4; ++n) {
        // Only axes given a value change; the others keep their target.
        if (steps[n]) state.Axes[n].Target = *steps[n];
    }
}

void RecordingMachine::SetEndTargets(const AxisValues& steps) {
    Record("end targets " + AxisText(steps));
    for (int n = 0; n < 4; ++n) {
        if (steps[n]) state.Axes[n].EndTarget = *steps[n];
    }
}

void RecordingMachine::SetSpeeds(const AxisValues& velocityWords) {
    Record("speeds " + AxisText(velocityWords));
    for (int n = 0; n < 4; ++n) {
        if (velocityWords[n]) state.Axes[n].Speed = *velocityWords[n];
    }
}

void RecordingMachine::SetOffsetSteps(int axis, int32_t steps) {
    Record(std::string("offset ") + kAxisLetters[axis] + IntToStr(steps));
    state.Axes[axis].OffsetSteps = steps;
}

void RecordingMachine::RequestHomeDefinition(int axis) {
    Record(std::string("home definition requested ") + kAxisLetters[axis]);
    state.Axes[axis].HomeDefinitionPending = true;
}

void RecordingMachine::DefineHomeHere(int axis) {
    Record(std::string("define home ") + kAxisLetters[axis]);
    RecordedAxis& a = state.Axes[axis];
    a.HomeDefinitionPending = false;
    // The pending request is cleared and traced even for an absent axis, but its positions stay
    // untouched.
    if (!a.Present) return;
    a.MachinePosition = 0;
    // With the machine position at 0, the work position is minus the offset: OffsetSteps 200 gives
    // Position -200. The negation is done in 64 bits, then passed through Wrap32.
    a.Position = Wrap32(-int64_t{a.OffsetSteps});
    // Target and end target equal the new position, so defining home starts no move.
    a.Target = a.EndTarget = a.Position;
}

void RecordingMachine::LatchTouchPoint() { Record("latch touch point"); }

void RecordingMachine::SetToolTimeLeft(int tool, double days) {
    Record("tool time T" + IntToStr(tool) + " " + FloatToStr(days));
    state.Params.GeneralParams.ToolTime[tool] = days;
}

void RecordingMachine::SetToolLengthOffset(double mm) {
    Record("tool length offset " + FloatToStr(mm));
    state.ToolLengthOffset = mm;
}

void RecordingMachine::SetCutterRadius(double mm) {
    Record("cutter radius " + FloatToStr(mm));
    state.CutterRadius = mm;
}

std::string RecordingMachine::ProgramText(int line) const {
    // Negative lines and lines past the loaded program both read as an empty text.
    if (line < 0 || line >= LoadedLineCount()) return "";
    return state.Program[static_cast<size_t>(line)];
}

void RecordingMachine::SetProgramLine(int32_t line) {
    Record("program line " + IntToStr(line));
    state.ProgramLine = line;
}

void RecordingMachine::SetProgramLineCount(int32_t count) {
    Record("program line count " + IntToStr(count));
    state.ProgramLineCount = count;
}

void RecordingMachine::SetProgramRunning(bool running) {
    Record("program running " + OnOff(running));
    state.ProgramRunning = running;
}

void RecordingMachine::SetMoveActive(bool active) {
    Record("move active " + OnOff(active));
    state.MoveActive = active;
}

void RecordingMachine::StartLineFeeder() {
    Record("line feeder on");
    state.ProgramFeedActive = true;
}

void RecordingMachine::RunProgram() {
    Record("run");
    Run(OnRunProgram);
}

void RecordingMachine::RequestHold() {
    Record("hold");
    state.HoldRequest = true;
}

void RecordingMachine::ReportMoveEnd() {
    Record("move end");
    state.ConsoleMoveUnderWay = false;
}

void RecordingMachine::RequestHandwheelRefresh() { Record("handwheel refresh"); }

void RecordingMachine::Delay(double ms) {
    Record("delay " + FloatToStr(ms) + " ms");
    Run(OnDelay);
}

void RecordingMachine::RunMachineCycle() {
    Record("machine cycle");
    Run(OnMachineCycle);
}

void RecordingMachine::ProcessMessages() {
    Record("messages");
    Run(OnProcessMessages);
}

namespace {

// A wait that has not ended by then never will.
constexpr int kMostCycles = 1000;

}  // namespace

MoveWaitEnd RecordingMachine::AwaitMoveEnd(const MoveWait& wait) {
    // Without a start given by the caller, the counts are taken now, so only resets and holds that
    // happen during this wait end it.
    const SequenceStart since = wait.since.value_or(SequenceStart{state.ResetCount, state.HoldCount});
    bool touched = false;
    for (int cycle = 0; cycle < kMostCycles; ++cycle) {
        // The end is sampled before the other checks, so a reset, hold, lost link or abandonment
        // seen in the same pass wins over a move that has ended.
        const bool ended = wait.ended();
        if (state.ResetCount != since.resets) return MoveWaitEnd::Reset;
        // With WhenAsked a pending hold request also counts; Never ignores both the counter and
        // the request in the next check.
        const bool held = state.HoldCount != since.holds || (wait.hold == HoldEnds::WhenAsked && state.HoldRequest);
        if (wait.hold != HoldEnds::Never && held) return MoveWaitEnd::Hold;
        if (wait.closedPort == ClosedPort::EndsTheWait && !state.PortOpen) return MoveWaitEnd::LinkLost;
        if (wait.abandoned && wait.abandoned()) return MoveWaitEnd::Abandoned;
        // A touch seen after the previous cycle is reported only after the reset, hold, port and
        // abandonment checks have passed.
        if (touched) return MoveWaitEnd::Touched;
        if (ended) return MoveWaitEnd::MoveEnded;
        // RunHere runs the cycle inside the wait; otherwise only messages are handled, as when the
        // update timer runs the cycles.
        if (wait.cycles == MoveWaitCycles::RunHere) RunMachineCycle();
        else ProcessMessages();
        if (wait.touched && wait.touched()) touched = true;
    }
    // Reached after 1000 passes with no end.
    return MoveWaitEnd::TimedOut;
}

MoveWaitEnd RecordingMachine::WaitForProbeTouch() {
    Record("probing wait");
    // The count is saved because AwaitMoveEnd's result is dropped; a reset is detected by
    // comparing counts afterwards.
    const uint64_t resets = state.ResetCount;
    state.ConsoleMoveUnderWay = true;
    state.ProbeTouched = false;
    MoveWait wait;
    wait.ended = [this] { return !state.ConsoleMoveUnderWay; };
    // The lambda both stores and returns the reading; with no probe input the probe never touches.
    wait.touched = [this] { return state.ProbeTouched = state.ProbeInput && state.ProbeInput(state); };
    // With WaitsOnEvents, a closed port does not end the probing wait.
    wait.closedPort = ClosedPort::WaitsOnEvents;
    AwaitMoveEnd(wait);
    // Cleared whatever ended the wait.
    state.ConsoleMoveUnderWay = false;
    if (state.ResetCount != resets) return MoveWaitEnd::Reset;
    AxisValues standing;
    for (int n = 0; n < 4; ++n) {
        // Absent axes keep their target and are left out of the traced positions.
        if (!state.Axes[n].Present) continue;
        state.Axes[n].Target = state.Axes[n].Position;
        standing[n] = state.Axes[n].Position;
    }
    Record((state.ProbeTouched ? "touch at " : "no touch at ") + AxisText(standing));
    return state.ProbeTouched ? MoveWaitEnd::Touched : MoveWaitEnd::MoveEnded;
}

void RecordingMachine::EnableUpdateTimer(bool enabled) {
    Record("update timer " + OnOff(enabled));
    state.UpdateTimerEnabled = enabled;
}

void RecordingMachine::StartSpindle(SpindleDirection direction) {
    Record(direction == SpindleDirection::Forward ? "spindle forward" : "spindle reverse");
    state.SpindleOn = true;
}

void RecordingMachine::StopSpindle() {
    Record("spindle stop");
    state.SpindleOn = false;
}

void RecordingMachine::SwitchOutput(SwitchedOutput output, bool on) {
    // Indexed by SwitchedOutput's value, so these names must follow that enum's order from 0.
    const char* names[] = {"coolant", "output 6", "relay 7", "relay 8"};
    Record(std::string(names[static_cast<int>(output)]) + " " + OnOff(on));
}

void RecordingMachine::ClampTool() { Record("clamp tool"); }

void RecordingMachine::UnclampTool() { Record("unclamp tool"); }

void RecordingMachine::ShowSpindleSpeed(const std::string& rpmText) {
    Record("spindle speed shown " + rpmText);
    state.SpindleSpeedText = rpmText;
}

void RecordingMachine::SetSpindleToolText(const std::string& text) {
    Record("spindle tool " + text);
    state.SpindleToolText = text;
}

std::string RecordingMachine::RackEditText(const std::string& key) const {
    const auto found = state.RackEdits.find(key);
    // A key the window has no edit for, such as a missing "MaxToolRow2", reads as "0".
    return found == state.RackEdits.end() ? "0" : found->second;
}

void RecordingMachine::SetSpindleSpeed(double rpm, uint8_t speedByte) {
    Record("spindle speed " + FloatToStr(rpm) + " rpm, byte " + IntToStr(speedByte));
    state.SpindleSpeed = rpm;
    state.SpindleSpeedByte = speedByte;
    state.SendSpindleSpeed = true;
}

void RecordingMachine::ShowStatus(const std::string& text) { Record("status \"" + text + "\""); }

// A stand-in for the console's selection, so that traces show the work
// positions a selection leaves. The console's own sum and rounding are
// checked on the line, against the simulated controller (OffsetsE2ETest).
void RecordingMachine::SelectWorkOffset(int system) {
    // System 0 is traced as G54, system 1 as G55.
    Record("work offset G" + IntToStr(54 + system));
    for (int i = 0; i < 5; ++i) state.WorkSystemTicked[i] = i == system;
    const Tgeneral& g = state.Params.GeneralParams;
    for (int n = 0; n < 4; ++n) {
        // Offset table rows and columns start at 1: system 0 reads row 1, and axis n reads column
        // n+1. The fixture row is added on top.
        long double mm = static_cast<long double>(g.OffsetTable[system + 1][n + 1]) + g.OffsetTable[kFixtureRow][n + 1];
        if (n == kZ) mm += state.ToolLengthOffset;
        // Rounded half to even in steps: 0.5 mm at 5 pulses per unit gives 2.5, which becomes 2.
        const int32_t offset = Wrap32(RoundHalfEven(mm * state.Params.Axis[n].N_Pulses_unit));
        RecordedAxis& axis = state.Axes[n];
        // The machine position stays fixed, so the work position shifts by the old offset minus
        // the new one: Position 1000, old offset 0 and new offset 2 give 998. This runs for absent
        // axes too; only present ones get their target moved.
        axis.Position = Wrap32(int64_t{axis.Position} + axis.OffsetSteps - offset);
        axis.OffsetSteps = offset;
        if (axis.Present) axis.Target = axis.Position;
    }
}

// Named as the parameter file names the edits: "Var5", "long2", "CommZ", "G55X".
void RecordingMachine::SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) {
    const char* tables[] = {"Var", "long", "rad", "Comm", "G54", "G55", "G56", "G57", "G58"};
    const int t = static_cast<int>(table);
    // Tables before Fixture append the entry number ("Var5"); Fixture and the work systems append
    // the axis letter, with entry 0 giving "X".
    const std::string name = tables[t] + (t < static_cast<int>(OffsetsTable::Fixture)
                                              ? IntToStr(entry)
                                              : std::string(1, kAxisLetters[entry]));
    Record("offsets edit " + name + " " + text);
    state.OffsetsEdit(table, entry) = text;
}

void RecordingMachine::StoreOffsets() {
    Record("store offsets");
    Run(OnStoreOffsets);
}

void RecordingMachine::SetWorkPosition(int axis, const std::string& valueText) {
    // The value text follows the axis letter directly; the state is not changed here, only the
    // hook may act.
    Record(std::string("set position ") + kAxisLetters[axis] + valueText);
    Run(OnSetWorkPosition);
}
