/*
 * Adapts the console window to MachineInterface. Every override is declared against a
 * TControl_Unit that is held by reference, and the adapter keeps no state beyond that reference.
 * The members fall into the roles the section headings name: axis positions and targets, the
 * spindle and outputs, offsets and tools, waits and time, the operator's settings, and the loaded
 * program's run. ConsoleWindows builds one adapter after the console exists. It then hands the
 * adapter to the interpreter, offsets, graphics and digitizing windows.
 */
#pragma once
// The console as the machine: every role of the machine interface on the
// main window's machine state, its controls and handlers, and the offsets
// and digitizing windows. Each call does what the console's own code does.
// The interpreter window is handed it whole; the probe cycles and the
// digitizer only its axes and its waits.
#include "MachineInterface.h"

class TControl_Unit;

class ConsoleMachine : public MachineInterface {
public:
    // Keeps only a reference, so every call below acts on this one console's state. ConsoleWindows
    // creates the console before it creates this adapter.
    explicit ConsoleMachine(TControl_Unit& console) : c_(console) {}

    // ---- axes and moves ----
    const TParameters& Parameters() const override;
    bool AxisPresent(int axis) const override;
    int32_t Position(int axis) const override;
    int32_t MachinePosition(int axis) const override;
    int32_t Target(int axis) const override;
    int32_t EndTarget(int axis) const override;
    int32_t OffsetSteps(int axis) const override;
    bool MoveComplete(int axis) const override;
    // Targets, end targets and speeds go in as AxisValues, all axes in one call. Offset steps and
    // home definitions are set one axis at a time.
    void SetTargets(const AxisValues& steps) override;
    void SetEndTargets(const AxisValues& steps) override;
    void SetSpeeds(const AxisValues& velocityWords) override;
    void SetOffsetSteps(int axis, int32_t steps) override;
    bool HomeDefinitionPending(int axis) const override;
    void RequestHomeDefinition(int axis) override;
    void DefineHomeHere(int axis) override;
    double TouchPoint(int axis) const override;
    void LatchTouchPoint() override;
    bool ProbeInputOn() const override;
    // MarkConsoleMove takes both the kind of move and whether it is under way. ConsoleMoveMarked
    // asks after one kind, and ConsoleMoveUnderWay asks after any console move.
    void MarkConsoleMove(ConsoleMove move, bool underWay) override;
    bool ConsoleMoveMarked(ConsoleMove move) const override;
    bool ConsoleMoveUnderWay() const override;
    void ReportMoveEnd() override;

    // ---- spindle and outputs ----
    bool SpindleOn() const override;
    void StartSpindle(SpindleDirection direction) override;
    void StopSpindle() override;
    void SwitchOutput(SwitchedOutput output, bool on) override;
    void ClampTool() override;
    void UnclampTool() override;
    void ShowSpindleSpeed(const std::string& rpmText) override;
    // Takes the rpm together with a speed byte already worked out by the caller, the same pair
    // ConsoleOutputs::TakeSpindleSpeed stores. ShowSpindleSpeed above takes display text only.
    void SetSpindleSpeed(double rpm, uint8_t speedByte) override;

    // ---- offsets and tools ----
    void SetToolTimeLeft(int tool, double days) override;
    double ToolLengthOffset() const override;
    void SetToolLengthOffset(double mm) override;
    double CutterRadius() const override;
    void SetCutterRadius(double mm) override;
    std::string SpindleToolText() const override;
    void SetSpindleToolText(const std::string& text) override;
    std::string RackEditText(const std::string& key) const override;
    void SelectWorkOffset(int system) override;
    bool WorkSystemTicked(int system) const override;
    // Returns a reference rather than a copy, unlike RackEditText and SpindleToolText, so the text
    // must live in storage that outlasts the call.
    const std::string& OffsetsEditText(OffsetsTable table, int entry) const override;
    void SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) override;
    void StoreOffsets() override;
    void SetWorkPosition(int axis, const std::string& valueText) override;

    // ---- waiting and time ----
    MoveWaitEnd AwaitMoveEnd(const MoveWait& wait) override;
    // Both waits report how they ended as a MoveWaitEnd. The free AwaitMoveEnd in
    // ConsoleMoveWait.cpp reports Touched only when its MoveWait supplies a touched check.
    MoveWaitEnd WaitForProbeTouch() override;
    void Delay(double ms) override;
    void ProcessMessages() override;
    bool PortOpen() const override;
    void RunMachineCycle() override;
    bool UpdateTimerEnabled() const override;
    void EnableUpdateTimer(bool enabled) override;
    bool MachineCycleUnderWay() const override;
    // These counters let a caller note them before a wait and compare them after, as MoveWaitRun
    // does through SequenceStart.
    uint64_t ResetCount() const override;
    uint64_t HoldCount() const override;
    bool ResetRunning() const override;
    double LocalDateTimeDays() const override;

    // ---- the operator's settings and messages ----
    int32_t CuttingFeedPercent() const override;
    int32_t RapidFeedPercent() const override;
    bool SingleStepTicked() const override;
    bool OptionalStopTicked() const override;
    bool BlockSkipTicked() const override;
    bool SpindleInterlockTicked() const override;
    void ShowStatus(const std::string& text) override;

    // ---- the loaded program and its run ----
    int LoadedLineCount() const override;
    std::string ProgramText(int line) const override;
    int32_t ProgramLine() const override;
    void SetProgramLine(int32_t line) override;
    int32_t ProgramLineCount() const override;
    void SetProgramLineCount(int32_t count) override;
    bool ProgramRunning() const override;
    void SetProgramRunning(bool running) override;
    bool MoveActive() const override;
    void SetMoveActive(bool active) override;
    void StartLineFeeder() override;
    void RunProgram() override;
    void RequestHold() override;
    bool HoldRequested() const override;
    void ResetMachine() override;
    void RequestHandwheelRefresh() override;

private:
    // Non-owning; it is bound once by the constructor.
    TControl_Unit& c_;
};
