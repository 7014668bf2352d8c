// Homing of one axis: approach the home switch at jog speed, leave it slowly
// in the Home_Dir direction, capture the next index pulse, stand on it and
// make it the controller's zero, then drive to machine zero. The sequence
// runs the machine cycle itself, in the one wait for a move, with the update
// timer off and the service paused, so the window stays live. Unticking "Home" or a Reset ends it at
// its next check: it then commands nothing more, leaves the axis standing
// where it is, and the axis is no more homed than it was before.
//
// Every search is bounded by the distance it can need: the switch within the
// axis's travel, the index mark within one index spacing past the switch.
// Every chip frame must be answered: the controller's state is then known.
// A search that goes further, or a frame the controller does not confirm,
// ends the homing with the axis stopped where it stands and a message that
// names the axis and what failed; "End Home" only follows a homing whose
// every step the controller confirmed.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "ConsoleMoveWait.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "EventLoop.h"
#include "Frames.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr int64_t kOnIndexSteps = 10;          // close enough to the index to define home
constexpr int64_t kAtMachineZeroSteps = 100;   // close enough to machine zero to end
// With the port closed a cycle returns at once; a single cycle of the
// sequence then rests this long on the event loop (the one wait rests after
// each of its cycles too).
constexpr int kClosedPortRoundMs = 15;
// The home switch lies within the axis's travel (soft limits apart), or a
// little beyond it: a search that has gone this much further has missed it.
constexpr long double kTravelMargin = 0.1L;
// The parameters hold no index spacing: an index mark comes once per turn of
// the drive, and no drive of these machines moves further than this in one
// turn (mm, degrees on a rotary axis), with a margin for the distance the
// axis has already left the switch behind when the capture is armed.
constexpr long double kLongestIndexSpacingUnits = 25.0L;
constexpr long double kIndexSearchMargin = 0.2L;

int64_t Distance(int32_t a, int32_t b) { return std::llabs(int64_t{a} - int64_t{b}); }

// A distance in steps as a bound; one past any 32-bit distance stands for
// "no bound of its own" (a value out of range, or not a number).
int64_t BoundSteps(long double steps) {
    constexpr long double kBeyondAnyDistance = 1LL << 33;
    if (!(steps < kBeyondAnyDistance)) return static_cast<int64_t>(kBeyondAnyDistance);
    return steps > 0 ? static_cast<int64_t>(steps) : 0;
}

class HomingSequence {
public:
    HomingSequence(TControl_Unit& console, int axis)
        : c_(console),
          n_(axis),
          mask_(InputBBit::HomeSwitch(axis)),
          watch_(console),
          resetsAtStart_(console.Run.ResetCount()),
          homedBefore_(console.Axes[axis].Homed) {
        c_.Jog.HomeSequenceBegins(n_);
    }
    ~HomingSequence() {
        if (begun_) {
            c_.Jog.HomingEnds(n_);
            c_.Timer_Update.SetEnabled(true);
        }
        c_.Jog.HomeSequenceEnds(n_);
    }
    HomingSequence(const HomingSequence&) = delete;
    HomingSequence& operator=(const HomingSequence&) = delete;

    void Run() {
        c_.Delay(100);
        if (Abandoned()) {
            Abandon();
            c_.Timer_Update.SetEnabled(true);
            return;
        }
        Begin();
        travelSteps_ = TravelSteps();
        if (!Approach() || !TurnBack() || !LeaveSwitch() || !ArmIndex() || !WaitForIndex() || !MoveOntoIndex() ||
            !DefineHome() || !DriveToMachineZero())
            return;
        c_.Edit1.SetText("End Home");
    }

private:
    TAxisState& Axis() { return c_.Axes[n_]; }
    const Taxis_par& Par() const { return c_.Params.Axis[n_]; }
    uint8_t CommandPort() const { return AxisCommandPort(n_); }
    bool SwitchReached() const { return (c_.Session.InputB() & mask_) == 0; }  // active-low
    bool IndexCaptured() const { return (c_.Session.AxisStatus(n_) & AxisStatusBit::IndexCaptured) != 0; }

    bool Abandoned() const { return watch_.ResetSince() || !c_.Home_Act.Checked(); }

    std::string AxisName() const {
        return Par().Letter_Ident.empty() ? "Axis_" + IntToStr(n_) : Par().Letter_Ident;
    }

    // The travel between the soft limits, in steps.
    int64_t TravelSteps() const {
        const long double mm = std::fabs(static_cast<long double>(Par().Limit_pos) - Par().Limit_Neg) / 1000.0L;
        return BoundSteps(mm * std::fabs(static_cast<long double>(Par().N_Pulses_unit)));
    }

    int64_t IndexSearchSteps() const {
        return BoundSteps(kLongestIndexSpacingUnits * (1.0L + kIndexSearchMargin) *
                          std::fabs(static_cast<long double>(Par().N_Pulses_unit)));
    }

    // The homing ends here, for a reason the operator must know: the axis
    // stops where the controller says it stands, and is no more homed than
    // before. One more cycle reads where that is; it sends the target the
    // chip already has (or, once the new home is confirmed, machine zero,
    // where the axis stands), so it gives the chip nowhere new to go. After
    // a define home the controller may or may not have taken, the position
    // read names the place either way.
    bool Fail(const std::string& reason) {
        if (Abandoned()) return Abandon();
        c_.Edit1.SetText("Homing " + AxisName() + ": " + reason);
        Cycle();
        if (Abandoned()) return Abandon();
        Axis().Target = Axis().Position;
        Axis().Homed = homedBefore_;
        return false;
    }

    bool Unconfirmed(const std::string& what) { return Fail("the controller did not confirm " + what); }

    // Direct mode is a switch: sending it once more has the effect of sending
    // it once, so a lost answer gets one more try.
    bool EnterDirectMode() { return c_.Link.EnterDirectMode() || c_.Link.EnterDirectMode(); }
    bool LeaveDirectMode() { return c_.Link.LeaveDirectMode() || c_.Link.LeaveDirectMode(); }

    // Leaves the axis standing and not homed. After a Reset nothing is
    // commanded: the Reset has already stopped every axis. Once home is
    // defined the target already names where the axis stands, while the
    // last position read still counts from the old zero.
    bool Abandon() {
        if (!watch_.ResetSince() && !homeDefined_) Axis().Target = Axis().Position;
        Axis().Homed = homedBefore_;
        return false;
    }

    void Cycle() {
        c_.MachineCycle();
        if (!c_.PortOpen()) WaitForEvents(kClosedPortRoundMs);
    }

    // One cycle, then the wait: the cycles run here until `done`, a Reset or
    // the unticked "Home" ends it. Without a port the wait goes on, resting
    // on the event loop after each cycle.
    bool CycleUntil(std::function<bool()> done) {
        Cycle();
        MoveWait wait;
        wait.since = SequenceStart{resetsAtStart_, c_.Run.HoldCount()};
        wait.ended = std::move(done);
        wait.abandoned = [this] { return !c_.Home_Act.Checked(); };
        wait.closedPort = ClosedPort::WaitsOnEvents;
        AwaitMoveEnd(c_, wait);
        return Abandoned() ? Abandon() : true;
    }

    // A search: the cycles run until `found`, or until the axis has gone
    // more than `boundSteps` from where the search began, or stands at its
    // far target without having found it; then the homing fails with
    // `missed`.
    bool Search(std::function<bool()> found, int64_t boundSteps, const std::string& missed) {
        const int32_t from = Axis().Position;
        bool beyond = false;
        Cycle();
        MoveWait wait;
        wait.since = SequenceStart{resetsAtStart_, c_.Run.HoldCount()};
        wait.ended = std::move(found);
        wait.abandoned = [&] {
            beyond = Distance(Axis().Position, from) > boundSteps ||
                     Distance(Axis().Target, Axis().Position) <= kOnIndexSteps;
            return beyond || !c_.Home_Act.Checked();
        };
        wait.closedPort = ClosedPort::WaitsOnEvents;
        const MoveWaitEnd end = AwaitMoveEnd(c_, wait);
        if (Abandoned()) return Abandon();
        if (end == MoveWaitEnd::Abandoned && beyond) return Fail(missed);
        return true;
    }

    void Begin() {
        begun_ = true;
        c_.Jog.HomingBegins(n_);
        c_.PauseService();
        c_.Timer_Update.SetEnabled(false);
    }

    // At jog speed toward the far target that the jog set.
    bool Approach() {
        if (Abandoned()) return Abandon();
        return Search([this] { return SwitchReached(); }, SwitchSearchSteps(),
                      "no home switch within the axis travel");
    }

    int64_t SwitchSearchSteps() const {
        return BoundSteps(static_cast<long double>(travelSteps_) * (1.0L + kTravelMargin));
    }

    bool TurnBack() {
        Axis().Target = Wrap32(int64_t{Axis().Position} + int64_t{Par().Home_Dir} * kFarHomingSteps);
        Axis().Speed = Par().Home_Vel;
        Cycle();
        c_.Delay(100);
        if (Abandoned()) return Abandon();
        c_.Edit1.SetText("Return from swicht " + IntToStr(n_));
        return true;
    }

    bool LeaveSwitch() {
        return Search([this] { return !SwitchReached(); }, SwitchSearchSteps(),
                      "the home switch stayed closed beyond the axis travel");
    }

    // Reset the interrupt flags and capture the position of the next index
    // pulse. A frame the controller did not confirm ends the bracket there:
    // a data word after a lost command would go to another command.
    bool ArmIndex() {
        if (!EnterDirectMode()) return Unconfirmed("direct mode");
        const bool armed = c_.Link.SendCommand(CommandPort(), AxisCommand::ResetInterrupts) &&
                           c_.Link.SendDataWord(AxisDataPort(n_), InterruptResetWord::ClearAll) &&
                           c_.Link.SendCommand(CommandPort(), AxisCommand::SetIndexPosition);
        const bool left = LeaveDirectMode();
        if (!armed) return Unconfirmed("the index capture");
        if (!left) return Unconfirmed("the end of direct mode");
        c_.Edit1.SetText("Looking for Index Pulse BPU=" + IntToStr(mask_));
        return true;
    }

    bool WaitForIndex() {
        return Search([this] { return IndexCaptured(); }, IndexSearchSteps(),
                      "no index mark within one index spacing past the switch");
    }

    bool MoveOntoIndex() {
        const ReadResult<int32_t> index = c_.Link.ReadDataLong(CommandPort(), AxisCommand::ReadIndexPosition);
        if (!index.Ok) {
            if (Abandoned()) return Abandon();
            // A failed read gives a made-up value: homing onto it would
            // define a wrong machine zero.
            c_.Edit1.SetText("Index position read error, Home stopped");
            Axis().Target = Axis().Position;
            Axis().Homed = homedBefore_;
            return false;
        }
        Axis().Target = Wrap32(int64_t{index.Value} * Par().Axis_Dir - Axis().OffsetSteps);
        Cycle();
        return CycleUntil([this] { return Distance(Axis().Target, Axis().Position) <= kOnIndexSteps; });
    }

    // The index position becomes the controller's zero; the axis stops there
    // and is sent to machine zero. Homed is set only once nothing can
    // abandon the definition any more and the controller confirmed it. The
    // define home is not sent again: the controller may have taken it and
    // lost only its answer.
    bool DefineHome() {
        if (!EnterDirectMode()) return Unconfirmed("direct mode");
        c_.Delay(600);
        if (Abandoned()) {
            c_.Link.LeaveDirectMode();
            return Abandon();
        }
        if (!c_.Link.SendCommand(CommandPort(), AxisCommand::DefineHome)) {
            LeaveDirectMode();
            return Unconfirmed("the new home");
        }
        homeDefined_ = true;
        const bool stopped = c_.Link.SendCommand(CommandPort(), AxisCommand::LoadTrajectory) &&
                             c_.Link.SendDataWord(AxisDataPort(n_), TrajectoryWord::StopAbruptly) &&
                             c_.Link.SendCommand(CommandPort(), AxisCommand::StartMotion);
        if (!stopped) {
            LeaveDirectMode();
            return Unconfirmed("the stop on the new home");
        }
        Axis().Homed = true;
        Axis().Target = Wrap32(-int64_t{Axis().OffsetSteps});
        c_.Delay(200);
        const bool left = LeaveDirectMode();
        if (Abandoned()) return Abandon();
        return left ? true : Unconfirmed("the end of direct mode");
    }

    bool DriveToMachineZero() {
        return CycleUntil([this] {
            ProcessMessages();
            return Distance(Axis().Target, Axis().Position) <= kAtMachineZeroSteps;
        });
    }

    TControl_Unit& c_;
    const int n_;
    const int32_t mask_;
    const ResetWatch watch_;
    const uint64_t resetsAtStart_;
    const bool homedBefore_;
    bool begun_ = false;
    bool homeDefined_ = false;
    int64_t travelSteps_ = 0;
};

}  // namespace

void TControl_Unit::HomeAxis(int axis) { HomingSequence(*this, axis).Run(); }

void TControl_Unit::RefreshBacklashInForce() { Jog.RefreshBacklashInForce(Params); }
