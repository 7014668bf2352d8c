#pragma once
// The console's own positioning moves, as the rack tool change and the tool
// measuring make them: rapid moves of the named axes to machine positions,
// each waited for on the event loop while the update timer runs the machine
// cycle and the progress hook sees the move's end. A sequence of them ends at
// the first Reset, HOLD, soft limit or lost line since it began: no further
// target is written and no output switched. A target beyond a soft limit of
// a homed axis is refused before any axis moves; a soft limit that ends the
// sequence is named in the status line.
#include <cstdint>
#include <optional>
#include <string>

#include "SoftLimits.h"

class TControl_Unit;

class PositioningMoves {
public:
    // Notes the console's reset, hold and soft-limit counters: call after
    // any Reset the sequence makes itself. `what` names the sequence in its
    // soft-limit message ("tool change").
    PositioningMoves(TControl_Unit& console, std::string what);

    // No Reset, HOLD or soft-limit stop since the sequence began, and the
    // line is open.
    bool GoesOn() const;
    // The named axes to machine positions in millimetres (the others keep
    // their targets); false when the sequence has ended.
    bool ToMachine(std::optional<long double> xMm, std::optional<long double> yMm,
                   std::optional<long double> zMm = std::nullopt);
    // X and Y to work positions in steps.
    bool ToWorkSteps(int32_t xSteps, int32_t ySteps);
    // A timed wait; false when the sequence has ended meanwhile.
    bool Wait(double ms);
    // When a soft limit ended the sequence, names it in the status line
    // again (after a Reset that wrote its own text there); true then.
    bool ShowSoftLimitStop();

private:
    // Writes the targets unless one lies beyond a soft limit, then runs the
    // move; `steps` in work steps, X Y Z.
    bool WriteAndRun(const std::optional<int32_t> (&steps)[3]);
    bool RunAndWait();

    TControl_Unit& c_;
    std::string what_;
    uint64_t resets_;
    uint64_t holds_;
    SoftLimitWatch softLimits_;
};
