#pragma once
// The machine's axes and moves, as the interpreter, the probe cycles and the
// digitizer drive them: encoder steps, positions and targets in work
// coordinates, the move's speeds and end point, and the report of its end.
// Commands change the machine's state only; the next machine cycle sends
// targets and speeds to the controller.
#include <array>
#include <cstdint>
#include <optional>

#include "ParameterModel.h"

// One value per axis X, Y, Z, A; an axis without a value is left as it is.
using AxisValues = std::array<std::optional<int32_t>, 4>;

// The console's own moves, marked as such while under way: a probing move
// (of a probe cycle, the digitizer or the probe move G10) and a positioning
// move of a probe cycle or the digitizer.
enum class ConsoleMove { Probing, Positioning };

class AxisMoves {
public:
    virtual ~AxisMoves() = default;

    // The machine's parameters: the axes' steps per unit, speeds, limits.
    virtual const TParameters& Parameters() const = 0;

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
    // Latches the touch point where the axes stand; they are told to stay there.
    virtual void LatchTouchPoint() = 0;
    // The probe input, as the last status exchange brought it.
    virtual bool ProbeInputOn() const = 0;

    // ---- the console's own moves ----
    // A move marked as the console's is not the program's: the progress hook
    // reports its end to the console (ReportMoveEnd clears both marks) and
    // starts no program block on it. A probe cycle marks its moves as
    // probing from its start, the positioning moves of the probe cycles and
    // the digitizer are marked before they are waited for.
    virtual void MarkConsoleMove(ConsoleMove move, bool underWay) = 0;
    virtual bool ConsoleMoveMarked(ConsoleMove move) const = 0;
    // Either is marked: the move that ends is not the program's.
    virtual bool ConsoleMoveUnderWay() const = 0;
    // The move under way has ended: the console's probing and positioning
    // waits see it (and latch the touch point where they wait for one).
    virtual void ReportMoveEnd() = 0;
};
