// Homing of one axis: approach the home switch at jog speed, leave it slowly
// in the Home_Dir direction, capture the next index pulse, stand on it and
// make it the controller's zero, then drive to machine zero. The sequence
// runs the machine cycle itself, in the one wait for a move, with the update
// timer off and the service paused, so the window stays live. Unticking "Home" or a Reset ends it at
// its next check: it then commands nothing more, leaves the axis standing
// where it is, and the axis is no more homed than it was before.
#include <cstdlib>
#include <functional>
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

int64_t Distance(int32_t a, int32_t b) { return std::llabs(int64_t{a} - int64_t{b}); }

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

    void Begin() {
        begun_ = true;
        c_.Jog.HomingBegins(n_);
        c_.PauseService();
        c_.Timer_Update.SetEnabled(false);
    }

    // At jog speed toward the far target that the jog set.
    bool Approach() {
        if (Abandoned()) return Abandon();
        return CycleUntil([this] { return SwitchReached(); });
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
        return CycleUntil([this] { return !SwitchReached(); });
    }

    // Reset the interrupt flags and capture the position of the next index pulse.
    bool ArmIndex() {
        c_.Link.EnterDirectMode();
        c_.Link.SendCommand(CommandPort(), AxisCommand::ResetInterrupts);
        c_.Link.SendDataWord(AxisDataPort(n_), InterruptResetWord::ClearAll);
        c_.Link.SendCommand(CommandPort(), AxisCommand::SetIndexPosition);
        c_.Link.LeaveDirectMode();
        c_.Edit1.SetText("Looking for Index Pulse BPU=" + IntToStr(mask_));
        return true;
    }

    bool WaitForIndex() {
        return CycleUntil([this] { return IndexCaptured(); });
    }

    bool MoveOntoIndex() {
        const ReadResult<int32_t> index = c_.Link.ReadDataLong(CommandPort(), AxisCommand::ReadIndexPosition);
        if (!index.Ok) {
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
    // abandon the definition any more.
    bool DefineHome() {
        c_.Link.EnterDirectMode();
        c_.Delay(600);
        if (Abandoned()) {
            c_.Link.LeaveDirectMode();
            return Abandon();
        }
        Axis().Homed = true;
        c_.Link.SendCommand(CommandPort(), AxisCommand::DefineHome);
        homeDefined_ = true;
        c_.Link.SendCommand(CommandPort(), AxisCommand::LoadTrajectory);
        c_.Link.SendDataWord(AxisDataPort(n_), TrajectoryWord::StopAbruptly);
        c_.Link.SendCommand(CommandPort(), AxisCommand::StartMotion);
        Axis().Target = Wrap32(-int64_t{Axis().OffsetSteps});
        c_.Delay(200);
        c_.Link.LeaveDirectMode();
        return Abandoned() ? Abandon() : true;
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
};

}  // namespace

void TControl_Unit::HomeAxis(int axis) { HomingSequence(*this, axis).Run(); }

void TControl_Unit::RefreshBacklashInForce() { Jog.RefreshBacklashInForce(Params); }
