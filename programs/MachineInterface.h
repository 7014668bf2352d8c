#pragma once
// The machine as the interpreter sees it. Everything the interpreter reads
// of the machine and everything it commands goes through this one interface:
// the console implements it on its machine state and windows, the tests put a
// recording machine in its place. Commands change the machine's state only;
// the next machine cycle sends targets, speeds and outputs to the controller.
//
// Work that needs more of the machine adds its calls here, to the group they
// belong to, and to both implementations.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "MoveWait.h"
#include "ParameterModel.h"

// One value per axis X, Y, Z, A; an axis without a value is left as it is.
using AxisValues = std::array<std::optional<int32_t>, 4>;

enum class SpindleDirection { Forward, Reverse };
// The outputs the M codes switch besides the spindle and the tool clamp.
enum class SwitchedOutput { Coolant, Output6, Relay7, Relay8 };
// The offsets window's tables whose edits a program reads and writes as
// variables: entries 1..15 of the variables and the tool lengths and radii,
// axes 0..3 (X, Y, Z, A) of the fixture offset and of the work offsets.
enum class OffsetsTable { Variables, ToolLengths, ToolRadii, Fixture, G54, G55, G56, G57, G58 };

class MachineInterface {
public:
    virtual ~MachineInterface() = default;

    // ---- axes: encoder steps, positions and targets in work coordinates ----
    virtual bool AxisPresent(int axis) const = 0;
    virtual int32_t Position(int axis) const = 0;
    virtual int32_t MachinePosition(int axis) const = 0;  // the position from machine zero
    virtual int32_t Target(int axis) const = 0;
    virtual int32_t EndTarget(int axis) const = 0;    // the end point of the move under way
    virtual int32_t OffsetSteps(int axis) const = 0;  // the work offset in force
    virtual bool MoveComplete(int axis) const = 0;    // the axis reports its move complete
    virtual void SetTargets(const AxisValues& steps) = 0;
    virtual void SetEndTargets(const AxisValues& steps) = 0;
    virtual void SetSpeeds(const AxisValues& velocityWords) = 0;
    virtual void SetOffsetSteps(int axis, int32_t steps) = 0;
    // G192: an axis marked for a home definition ...
    virtual bool HomeDefinitionPending(int axis) const = 0;
    virtual void RequestHomeDefinition(int axis) = 0;
    // ... has it defined: where the axis stands becomes the controller's
    // home, and the axis stands at machine position 0 from then on. A Reset
    // during the definition's wait defines nothing.
    virtual void DefineHomeHere(int axis) = 0;
    // The last probe latch, program units to 4 decimals.
    virtual double TouchPoint(int axis) const = 0;

    // ---- parameters, tools and time ----
    virtual const TParameters& Parameters() const = 0;
    virtual void SetToolTimeLeft(int tool, double days) = 0;  // the tool table's ToolTime
    virtual double ToolLengthOffset() const = 0;              // mm, in the Z offset
    virtual void SetToolLengthOffset(double mm) = 0;
    virtual double CutterRadius() const = 0;  // mm, of the tool the last D word chose
    virtual void SetCutterRadius(double mm) = 0;
    // The local date and time in days from 30 December 1899.
    virtual double LocalDateTimeDays() const = 0;

    // ---- the operator's settings ----
    virtual int32_t CuttingFeedPercent() const = 0;
    virtual int32_t RapidFeedPercent() const = 0;
    virtual bool SingleStepTicked() const = 0;
    virtual bool OptionalStopTicked() const = 0;
    virtual bool BlockSkipTicked() const = 0;
    virtual bool SpindleInterlockTicked() const = 0;

    // ---- the loaded program and its run ----
    virtual int LoadedLineCount() const = 0;
    virtual std::string ProgramText(int line) const = 0;  // "" past the end
    virtual int32_t ProgramLine() const = 0;              // the next line to feed
    virtual void SetProgramLine(int32_t line) = 0;
    virtual int32_t ProgramLineCount() const = 0;         // the run's last line to feed
    virtual void SetProgramLineCount(int32_t count) = 0;
    virtual bool ProgramRunning() const = 0;
    virtual void SetProgramRunning(bool running) = 0;
    virtual bool MoveActive() const = 0;
    virtual void SetMoveActive(bool active) = 0;
    virtual void StartLineFeeder() = 0;
    virtual void RunProgram() = 0;  // RUN
    // The next machine cycle stops every present axis where it stands.
    virtual void RequestHold() = 0;
    virtual bool HoldRequested() const = 0;  // and that cycle has not come yet
    virtual void ResetMachine() = 0;
    // Counts every Reset: a sequence that waits notes it and abandons its
    // remaining steps when it changed meanwhile (MachineResetWatch).
    virtual uint64_t ResetCount() const = 0;
    // Counts every hold of the axes (a HOLD, a soft-limit stop).
    virtual uint64_t HoldCount() const = 0;
    // A probing wait or a positioning move of the console is under way: the
    // move that ends is not the program's.
    virtual bool ConsoleMoveUnderWay() const = 0;
    // The move under way has ended: the console's probing and positioning
    // waits see it (and latch the touch point where they wait for one).
    virtual void ReportMoveEnd() = 0;
    virtual void RequestHandwheelRefresh() = 0;

    // ---- waits and the machine cycle ----
    // Waits on the event loop; every handler runs meanwhile, a Reset too.
    virtual void Delay(double ms) = 0;
    virtual bool PortOpen() const = 0;
    // One machine cycle, for loops that wait for a move.
    virtual void RunMachineCycle() = 0;
    virtual bool UpdateTimerEnabled() const = 0;
    virtual void EnableUpdateTimer(bool enabled) = 0;
    // A machine cycle is on the stack: a handler runs nested inside it.
    virtual bool MachineCycleUnderWay() const = 0;
    // Pending window messages, once, without waiting: any handler may run,
    // a Reset too.
    virtual void ProcessMessages() = 0;
    // The one wait for a move (MoveWait.h): machine cycles until the move
    // ends or a Reset, a HOLD, a lost link or a time bound ends it.
    virtual MoveWaitEnd AwaitMoveEnd(const MoveWait& wait) = 0;
    // The probing wait: runs the machine cycle until the probe input comes
    // on or the move under way ends (a Reset ends it too), then stops the
    // axes where they stand and latches the touch point there. Touched,
    // MoveEnded (no touch) or Reset.
    virtual MoveWaitEnd WaitForProbeTouch() = 0;
    // The console's Reset is under way (its waits run handlers nested).
    virtual bool ResetRunning() const = 0;

    // ---- spindle, outputs and the tool clamp ----
    virtual bool SpindleOn() const = 0;
    virtual void StartSpindle(SpindleDirection direction) = 0;
    virtual void StopSpindle() = 0;
    virtual void SwitchOutput(SwitchedOutput output, bool on) = 0;
    virtual void ClampTool() = 0;
    virtual void UnclampTool() = 0;
    // The speed shown in the spindle speed edit, as written.
    virtual void ShowSpindleSpeed(const std::string& rpmText) = 0;
    // The speed the next machine cycle sends, as its byte (255: Max_Spindle_Speed).
    virtual void SetSpindleSpeed(double rpm, uint8_t speedByte) = 0;

    // ---- the tool in the spindle as typed, and the rack as set ----
    // The text of the main window's spindle-tool edit, where an edition
    // that does not track the tool keeps it.
    virtual std::string SpindleToolText() const = 0;
    virtual void SetSpindleToolText(const std::string& text) = 0;
    // The parameters window's edit of a rack key ("ToolHomeX" ..
    // "ToolOffsetA", "RowOffsetX", "RowOffsetY", "MaxToolRow1") as it
    // stands, taken or not.
    virtual std::string RackEditText(const std::string& key) const = 0;

    // ---- messages ----
    virtual void ShowStatus(const std::string& text) = 0;  // the status line

    // ---- work offsets, through the offsets window ----
    // G54..G58 (system 0..4): the axes keep their machine positions.
    virtual void SelectWorkOffset(int system) = 0;
    virtual bool WorkSystemTicked(int system) const = 0;
    // An edit's text, as typed or written (program units): the offsets and
    // tables take effect only when they are stored. Cheap to read: a program
    // may read one in every block.
    virtual const std::string& OffsetsEditText(OffsetsTable table, int entry) const = 0;
    virtual void SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) = 0;
    // Normalises, saves and applies the window's offsets (outside a run, then Reset).
    virtual void StoreOffsets() = 0;
    // G92: the axis's present position gets the value (program units) in the
    // ticked work systems, measured and stored as the window does it.
    virtual void SetWorkPosition(int axis, const std::string& valueText) = 0;
};

// Notes the machine's reset counter; ResetSince tells whether a Reset ran since.
class MachineResetWatch {
public:
    explicit MachineResetWatch(const MachineInterface& machine) : machine_(machine), noted_(machine.ResetCount()) {}
    bool ResetSince() const { return machine_.ResetCount() != noted_; }

private:
    const MachineInterface& machine_;
    uint64_t noted_;
};
