#pragma once
// The console's own positioning moves, as the rack tool change and the tool
// measuring make them: rapid moves of the named axes to machine positions,
// each waited for on the event loop while the update timer runs the machine
// cycle and the progress hook sees the move's end. A sequence of them ends at
// the first Reset, HOLD or lost line since it began: no further target is
// written and no output switched.
#include <cstdint>
#include <optional>

class TControl_Unit;

class PositioningMoves {
public:
    // Notes the console's reset and hold counters: call after any Reset the
    // sequence makes itself.
    explicit PositioningMoves(TControl_Unit& console);

    // No Reset or HOLD since the sequence began, and the line is open.
    bool GoesOn() const;
    // The named axes to machine positions in millimetres (the others keep
    // their targets); false when the sequence has ended.
    bool ToMachine(std::optional<long double> xMm, std::optional<long double> yMm,
                   std::optional<long double> zMm = std::nullopt);
    // X and Y to work positions in steps.
    bool ToWorkSteps(int32_t xSteps, int32_t ySteps);
    // A timed wait; false when the sequence has ended meanwhile.
    bool Wait(double ms);

private:
    bool RunAndWait();

    TControl_Unit& c_;
    uint64_t resets_;
    uint64_t holds_;
};
