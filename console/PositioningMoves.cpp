#include "PositioningMoves.h"

#include <limits>
#include <utility>

#include "ConsoleMoveWait.h"
#include "ControlUnit.h"
#include "Errors.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

int32_t FitSteps(int64_t steps) {
    if (steps < std::numeric_limits<int32_t>::min() || steps > std::numeric_limits<int32_t>::max())
        throw EOverflow();
    return static_cast<int32_t>(steps);
}

}  // namespace

PositioningMoves::PositioningMoves(TControl_Unit& console, std::string what)
    : c_(console),
      what_(std::move(what)),
      resets_(console.Run.ResetCount()),
      holds_(console.Run.HoldCount()),
      softLimits_(console) {}

bool PositioningMoves::GoesOn() const {
    return c_.Run.ResetCount() == resets_ && c_.Run.HoldCount() == holds_ && !c_.Run.HoldAsked() &&
           !softLimits_.StopSince() && c_.PortOpen();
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
    return WriteAndRun(steps);
}

bool PositioningMoves::ToWorkSteps(int32_t xSteps, int32_t ySteps) {
    if (!GoesOn()) return false;
    std::optional<int32_t> steps[3];
    if (c_.Axes[kX].Present) steps[kX] = xSteps;
    if (c_.Axes[kY].Present) steps[kY] = ySteps;
    return WriteAndRun(steps);
}

bool PositioningMoves::Wait(double ms) {
    if (!GoesOn()) return false;
    c_.Delay(ms);
    return GoesOn();
}

bool PositioningMoves::ShowSoftLimitStop() { return softLimits_.ShowStop(c_, what_); }

// By the machine cycle's own rule, so that no move is begun that the cycle
// would hold on the way.
bool PositioningMoves::WriteAndRun(const std::optional<int32_t> (&steps)[3]) {
    for (int n : {kX, kY, kZ}) {
        if (!steps[n]) continue;
        const TAxisState& a = c_.Axes[n];
        const int direction = *steps[n] > a.Position ? 1 : *steps[n] < a.Position ? -1 : 0;
        const long double machineSteps = static_cast<long double>(*steps[n]) + a.OffsetSteps;
        if (const std::optional<SoftLimitStop> passed = SoftLimitPassed(c_, n, machineSteps, direction)) {
            c_.Run.NoteSoftLimitStop(*passed);
            ShowSoftLimitStop();
            return false;
        }
    }
    // Inside a program no console wait may watch a move (the run state
    // refuses it): the sequence ends before it writes any target.
    if (!MayRunStateChange(c_.Run.State(), RunEvent::PositioningBegins)) return false;
    for (int n : {kX, kY, kZ}) {
        if (steps[n]) c_.Axes[n].Target = c_.Axes[n].EndTarget = *steps[n];
    }
    return RunAndWait();
}

// The progress hook ends the run state's positioning wait at the move's
// end; a Reset ends it too. A HOLD (also the machine cycle's at a soft limit) stops the axes short
// of their targets, and a lost line ends every cycle: either ends the wait.
// The update timer runs the cycles meanwhile.
bool PositioningMoves::RunAndWait() {
    VRunMDI->SetRapidMove();
    if (!c_.Run.Change(RunEvent::PositioningBegins)) return false;
    MoveWait wait;
    wait.cycles = MoveWaitCycles::ByUpdateTimer;
    wait.since = SequenceStart{resets_, holds_};
    wait.ended = [this] { return !c_.Run.PositioningWaited(); };
    wait.abandoned = [this] { return softLimits_.StopSince(); };
    wait.hold = HoldEnds::WhenAsked;
    AwaitMoveEnd(c_, wait);
    const bool ended = !c_.Run.PositioningWaited();
    c_.Run.Change(RunEvent::PositioningEnds);
    ShowSoftLimitStop();
    return ended && GoesOn();
}
