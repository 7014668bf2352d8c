#pragma once
// The machine of the interpreter's tests. It holds the machine state that the
// interpreter reads, which a test sets as it likes, and writes every command
// the interpreter gives into a trace, one text line per call in the order of
// the calls; commands also change the state as the console's would, so that
// the interpreter reads back what it wrote. Reads are not traced.
//
// Calls that wait or run the console's handlers nested (Delay, the machine
// cycle, storing offsets, RUN, ...) run a hook the test may set, as if the
// operator or the console acted meanwhile.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MachineInterface.h"

struct RecordedAxis {
    bool Present = true;
    int32_t Position = 0;         // work position: MachinePosition - OffsetSteps
    int32_t MachinePosition = 0;  // moved only by the test (and by a home definition)
    int32_t Target = 0;
    int32_t EndTarget = 0;
    int32_t OffsetSteps = 0;
    int32_t Speed = 0;
    bool MoveComplete = false;
    bool HomeDefinitionPending = false;
};

// What the interpreter reads, named as the console names it.
struct RecordedState {
    RecordedAxis Axes[4];
    TParameters Params;
    double ToolLengthOffset = 0;  // mm
    double CutterRadius = 0;      // mm
    double LocalDateTimeDays = 45000;
    int32_t CuttingFeedPercent = 100;
    int32_t RapidFeedPercent = 100;
    bool SingleStep = false;
    bool OptionalStop = false;
    bool BlockSkip = false;
    bool SpindleInterlock = false;
    std::vector<std::string> Program;
    int32_t ProgramLine = 0;
    int32_t ProgramLineCount = 0;
    bool ProgramRunning = false;
    bool MoveActive = false;
    bool HoldRequest = false;
    bool ProgramFeedActive = false;
    uint64_t ResetCount = 0;
    uint64_t HoldCount = 0;
    bool ConsoleMoveUnderWay = false;
    bool PortOpen = false;  // without a line no move is under way to wait for
    bool UpdateTimerEnabled = true;
    bool MachineCycleUnderWay = false;
    bool ResetRunning = false;
    // The probe input as the next probing wait reads it after each machine
    // cycle; none: the probe never touches.
    std::function<bool(const RecordedState&)> ProbeInput;
    bool ProbeTouched = false;  // the last probing wait saw the probe input
    bool SpindleOn = false;
    std::string SpindleSpeedText;  // the spindle speed edit
    std::string SpindleToolText = "0";
    std::map<std::string, std::string> RackEdits;  // the parameters window's rack edits; "0" when absent
    double SpindleSpeed = 0;
    int SpindleSpeedByte = 0;
    bool SendSpindleSpeed = false;
    bool WorkSystemTicked[5] = {true};  // G54, as the offsets window starts
    double TouchPoint[4] = {};          // program units
    // The offsets window's edits by table and entry (1..15, or axis 0..3).
    std::array<std::array<std::string, kToolCount + 1>, 9> OffsetsEdits;
    std::string& OffsetsEdit(OffsetsTable table, int entry) {
        return OffsetsEdits[static_cast<size_t>(table)][static_cast<size_t>(entry)];
    }
    std::string& FixtureZ() { return OffsetsEdit(OffsetsTable::Fixture, 2); }
};

class RecordingMachine : public MachineInterface {
public:
    RecordedState state;
    std::vector<std::string> trace;

    // Run inside the call, after it is traced and before it returns.
    std::function<void()> OnDelay;
    std::function<void()> OnMachineCycle;
    std::function<void()> OnRunProgram;
    std::function<void()> OnStoreOffsets;
    std::function<void()> OnSetWorkPosition;
    std::function<void()> OnProcessMessages;

    // A Reset as the console's ends every wait: the counter moves and the
    // run, its move, its hold request and the console's own waits end.
    // Traced as "reset".
    void Reset();
    // The trace as one text, a line each.
    std::string TraceText() const;
    // The trace holds this line.
    bool Traced(const std::string& line) const;

    bool AxisPresent(int axis) const override { return state.Axes[axis].Present; }
    int32_t Position(int axis) const override { return state.Axes[axis].Position; }
    int32_t MachinePosition(int axis) const override { return state.Axes[axis].MachinePosition; }
    int32_t Target(int axis) const override { return state.Axes[axis].Target; }
    int32_t EndTarget(int axis) const override { return state.Axes[axis].EndTarget; }
    int32_t OffsetSteps(int axis) const override { return state.Axes[axis].OffsetSteps; }
    bool MoveComplete(int axis) const override { return state.Axes[axis].MoveComplete; }
    void SetTargets(const AxisValues& steps) override;
    void SetEndTargets(const AxisValues& steps) override;
    void SetSpeeds(const AxisValues& velocityWords) override;
    void SetOffsetSteps(int axis, int32_t steps) override;
    bool HomeDefinitionPending(int axis) const override { return state.Axes[axis].HomeDefinitionPending; }
    void RequestHomeDefinition(int axis) override;
    void DefineHomeHere(int axis) override;
    double TouchPoint(int axis) const override { return state.TouchPoint[axis]; }
    // Traced as "latch touch point"; the touch point is not worked out.
    void LatchTouchPoint() override;
    bool ProbeInputOn() const override { return state.ProbeInput && state.ProbeInput(state); }
    // The interpreter only asks whether a move of the console is under way:
    // both marks are that one flag here.
    void MarkConsoleMove(ConsoleMove, bool underWay) override { state.ConsoleMoveUnderWay = underWay; }
    bool ConsoleMoveMarked(ConsoleMove) const override { return state.ConsoleMoveUnderWay; }

    const TParameters& Parameters() const override { return state.Params; }
    void SetToolTimeLeft(int tool, double days) override;
    double ToolLengthOffset() const override { return state.ToolLengthOffset; }
    void SetToolLengthOffset(double mm) override;
    double CutterRadius() const override { return state.CutterRadius; }
    void SetCutterRadius(double mm) override;
    double LocalDateTimeDays() const override { return state.LocalDateTimeDays; }

    int32_t CuttingFeedPercent() const override { return state.CuttingFeedPercent; }
    int32_t RapidFeedPercent() const override { return state.RapidFeedPercent; }
    bool SingleStepTicked() const override { return state.SingleStep; }
    bool OptionalStopTicked() const override { return state.OptionalStop; }
    bool BlockSkipTicked() const override { return state.BlockSkip; }
    bool SpindleInterlockTicked() const override { return state.SpindleInterlock; }

    int LoadedLineCount() const override { return static_cast<int>(state.Program.size()); }
    std::string ProgramText(int line) const override;
    int32_t ProgramLine() const override { return state.ProgramLine; }
    void SetProgramLine(int32_t line) override;
    int32_t ProgramLineCount() const override { return state.ProgramLineCount; }
    void SetProgramLineCount(int32_t count) override;
    bool ProgramRunning() const override { return state.ProgramRunning; }
    void SetProgramRunning(bool running) override;
    bool MoveActive() const override { return state.MoveActive; }
    void SetMoveActive(bool active) override;
    void StartLineFeeder() override;
    void RunProgram() override;
    void RequestHold() override;
    bool HoldRequested() const override { return state.HoldRequest; }
    void ResetMachine() override { Reset(); }
    uint64_t ResetCount() const override { return state.ResetCount; }
    uint64_t HoldCount() const override { return state.HoldCount; }
    bool ConsoleMoveUnderWay() const override { return state.ConsoleMoveUnderWay; }
    void ReportMoveEnd() override;
    void RequestHandwheelRefresh() override;

    void Delay(double ms) override;
    bool PortOpen() const override { return state.PortOpen; }
    void RunMachineCycle() override;
    bool UpdateTimerEnabled() const override { return state.UpdateTimerEnabled; }
    bool MachineCycleUnderWay() const override { return state.MachineCycleUnderWay; }
    void EnableUpdateTimer(bool enabled) override;
    void ProcessMessages() override;
    // The console's one wait, as the interpreter asks for it: looks at the
    // ends as the console does, runs one machine cycle after the other
    // (each traced); where the update timer would run them, handles the
    // messages instead. A wait that has not ended after many cycles never
    // will: it ends as TimedOut.
    MoveWaitEnd AwaitMoveEnd(const MoveWait& wait) override;
    // Runs machine cycles (each one traced) until the probe input or the end
    // of the move, then stops the axes where they stand; traced as "probing
    // wait" and, at its end, "touch at ..." or "no touch at ..." with the
    // positions.
    MoveWaitEnd WaitForProbeTouch() override;
    bool ResetRunning() const override { return state.ResetRunning; }

    bool SpindleOn() const override { return state.SpindleOn; }
    void StartSpindle(SpindleDirection direction) override;
    void StopSpindle() override;
    void SwitchOutput(SwitchedOutput output, bool on) override;
    void ClampTool() override;
    void UnclampTool() override;
    void ShowSpindleSpeed(const std::string& rpmText) override;
    std::string SpindleToolText() const override { return state.SpindleToolText; }
    void SetSpindleToolText(const std::string& text) override;
    std::string RackEditText(const std::string& key) const override;
    void SetSpindleSpeed(double rpm, uint8_t speedByte) override;

    void ShowStatus(const std::string& text) override;

    // Ticks the system alone and brings in its offsets as the console does:
    // the work system's offset plus the fixture offset, with the tool length
    // on Z; every axis keeps its machine position and stays where it stands.
    void SelectWorkOffset(int system) override;
    bool WorkSystemTicked(int system) const override { return state.WorkSystemTicked[system]; }
    const std::string& OffsetsEditText(OffsetsTable table, int entry) const override {
        return state.OffsetsEdits[static_cast<size_t>(table)][static_cast<size_t>(entry)];
    }
    void SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) override;
    void StoreOffsets() override;
    void SetWorkPosition(int axis, const std::string& valueText) override;

private:
    void Record(const std::string& line) { trace.push_back(line); }
};
