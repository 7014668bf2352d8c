#include "PositioningMoves.h"

#include <limits>

#include "ControlUnit.h"
#include "Errors.h"
#include "EventLoop.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
// Longest sleep between two looks at the move's end.
constexpr int kWaitCheckMs = 5;

int32_t FitSteps(int64_t steps) {
    if (steps < std::numeric_limits<int32_t>::min() || steps > std::numeric_limits<int32_t>::max())
        throw EOverflow();
    return static_cast<int32_t>(steps);
}

}  // namespace

PositioningMoves::PositioningMoves(TControl_Unit& console)
    : c_(console), resets_(console.ResetCount), holds_(console.HoldCount) {}

bool PositioningMoves::GoesOn() const {
    return c_.ResetCount == resets_ && c_.HoldCount == holds_ && !c_.HoldRequest && c_.PortOpen();
}

bool PositioningMoves::ToMachine(std::optional<long double> xMm, std::optional<long double> yMm,
                                 std::optional<long double> zMm) {
    if (!GoesOn()) return false;
    const std::optional<long double> mm[3] = {xMm, yMm, zMm};
    // Every target is worked out before any is written.
    std::optional<int32_t> steps[3];
    for (int n : {kX, kY, kZ}) {
        if (!mm[n] || !c_.Axes[n].Present) continue;
        steps[n] = FitSteps(
            RoundHalfEven(*mm[n] * c_.Params.Axis[n].N_Pulses_unit - static_cast<long double>(c_.Axes[n].OffsetSteps)));
    }
    for (int n : {kX, kY, kZ}) {
        if (steps[n]) c_.Axes[n].Target = c_.Axes[n].EndTarget = *steps[n];
    }
    return RunAndWait();
}

bool PositioningMoves::ToWorkSteps(int32_t xSteps, int32_t ySteps) {
    if (!GoesOn()) return false;
    if (c_.Axes[kX].Present) c_.Axes[kX].Target = c_.Axes[kX].EndTarget = xSteps;
    if (c_.Axes[kY].Present) c_.Axes[kY].Target = c_.Axes[kY].EndTarget = ySteps;
    return RunAndWait();
}

bool PositioningMoves::Wait(double ms) {
    if (!GoesOn()) return false;
    c_.Delay(ms);
    return GoesOn();
}

// The progress hook clears WaitForMove at the move's end; a Reset clears it
// too. A HOLD stops the axes short of their targets, and a lost line ends
// every cycle: either ends the wait.
bool PositioningMoves::RunAndWait() {
    VRunMDI->SetRapidMove();
    c_.WaitForMove = true;
    while (c_.WaitForMove && GoesOn()) WaitForEvents(kWaitCheckMs);
    const bool ended = !c_.WaitForMove;
    c_.WaitForMove = false;
    return ended && GoesOn();
}
