// The machine cycle: one status exchange, the bookkeeping of positions,
// position errors and soft limits, then the pending jobs in their fixed order.
#include "CheckedMath.h"
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "ErrorBoundary.h"
#include "Errors.h"
#include "EventLoop.h"
#include "Frames.h"
#include "ModalKeepAlive.h"
#include "MonotonicClock.h"
#include "NumberText.h"
#include "ProgramStepGuard.h"
#include "Rounding.h"

// The status frame carries one slot for every axis of the machine.
static_assert(ExchangeAxisCount == kAxisCount);

AxisExchangeState TControl_Unit::MakeExchangeState() {
    TControl_Unit& c = *this;
    const LinkSession::ExchangeFields answers = c.Session.FieldsOfTheExchange();
    auto axis = [&c, &answers](int n) {
        TAxisState& a = c.Axes[n];
        const Taxis_par& p = c.Params.Axis[n];
        return ExchangeAxis{a.Speed,           a.Target,   a.Position,
                            a.OffsetSteps,     a.MachinePosition,
                            p.Axis_Dir,        c.Jog.BacklashInForceField(n),
                            answers.movingPlus[n], answers.axisStatus[n]};
    };
    return AxisExchangeState{{axis(0), axis(1), axis(2), axis(3)},
                             c.Run.RunningSpeedsField(),
                             c.Outputs.ByteField(),
                             answers.inputA,
                             answers.inputB,
                             answers.inputC};
}

namespace {

// Switches the update timer on again however the cycle ended.
class TimerRestart {
public:
    explicit TimerRestart(TTimer& timer) : timer_(timer) {}
    ~TimerRestart() { timer_.SetEnabled(true); }
    TimerRestart(const TimerRestart&) = delete;
    TimerRestart& operator=(const TimerRestart&) = delete;

private:
    TTimer& timer_;
};

// Sets a value for its lifetime and puts the one before back however the
// scope ends.
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& place, T value) : place_(place), before_(place) { place_ = value; }
    ~ScopedValue() { place_ = before_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& place_;
    T before_;
};

}  // namespace

void TControl_Unit::Timer_UpdateTimer() {
    Timer_Update.SetEnabled(false);
    const ScopedValue<bool> ticking(cycle_.updateTickRunning, true);
    const ScopedValue<unsigned long long> ownSwitchOff(cycle_.updateTimerSwitchOffs, Timer_Update.SwitchOffCount());
    TimerRestart restart(Timer_Update);
    if (PortOpen()) RunMachineCycle(true);
}

// A dialog (a box, a file chooser, a modal window) runs a nested loop until
// it closes. Opened between cycles, the update timer ticks in that loop and
// the machine stays watched. Opened by a handler in the tail of the update
// timer's own cycle, the timer is off until that cycle returns: the
// keep-alive, called every millisecond from the dialog's loop, runs the
// cycles meanwhile, at the timer's interval. It runs none while a cycle is
// halfway through its jobs, nor once a sequence (homing, a probing wait, a
// move-end wait) has switched the timer off too, to run the cycle itself:
// those own the cycle (the timer's count of switch-offs tells). It never
// runs inside its own cycle for the same dialog (ModalKeepAlive.h), so the
// cycles under dialogs nest at most once per open dialog, whatever the
// interval. Where a dialog would stop the cycle, messages that only inform
// and error boxes wait until it would not.
bool TControl_Unit::DialogStopsNoCycle() const {
    if (cycle_.bodiesRunning > 0) return false;
    if (!PortOpen() || Timer_Update.Enabled()) return true;
    return cycle_.updateTickRunning && Timer_Update.SwitchOffCount() == cycle_.updateTimerSwitchOffs;
}

void TControl_Unit::RunCycleUnderDialog() {
    // Outside the update timer's tick an enabled timer ticks by itself.
    if (!cycle_.updateTickRunning || !PortOpen() || !DialogStopsNoCycle()) return;
    const int intervalMs = Timer_Update.Interval();
    if (intervalMs <= 0 || MsSince(cycle_.bodyEnd) < intervalMs) return;
    MachineCycle();
}

void TControl_Unit::KeepCyclesUnderDialogs() {
    SetModalKeepAlive({1, [this] { RunCycleUnderDialog(); }, [this] { return DialogStopsNoCycle(); }});
}

namespace {
constexpr const char kLinkLostInRunText[] = "USB comunication error, program stopped";
}  // namespace

// An error box opened inside the cycle would stop it until OK: no status
// exchange, no HOLD, no door or soft-limit check. Boxes wait until the cycle
// is over (messages that only inform, asked for by a job, too), and an error
// that ends a step of the cycle holds the axes (and ends a running program)
// before its message shows.
void TControl_Unit::MachineCycle() { RunMachineCycle(false); }

// Pending window messages are processed at the end of every cycle, so that
// any handler can run inside it. The update timer's own cycle makes that
// pass only when a message is known to wait (a posted message, a hand-over,
// a timer tick due): a pass that found nothing, in nearly every cycle, cost
// a system call and a turn of the Qt loop. What it cannot know of, input
// from the window system, the loop that delivered the tick processes as soon
// as the tick returns, before the next cycle. The loops that run cycles
// themselves (homing, probing, canned cycles, waits for a move's end) make
// the pass in every cycle: nothing else would process messages.
void TControl_Unit::RunMachineCycle(bool leaveMessagesToTheLoop) {
    // Counts the cycle as under way for as long as it is on the stack.
    const ScopedValue<int> underWay(cycle_.cyclesUnderWay, cycle_.cyclesUnderWay + 1);
    const ScopedValue<bool> leftToTheLoop(cycle_.messagesLeftToTheLoop, leaveMessagesToTheLoop);
    const ErrorBoxesHeldBack noBoxInsideTheCycle;
    {
        const ScopedValue<int> body(cycle_.bodiesRunning, cycle_.bodiesRunning + 1);
        RunProgramStepGuarded(*this, [this] { RunCycleBody(); });
        // A hold asked for after the hold job (by a job that failed, or one that
        // did not run because an earlier one failed) goes out now, not a cycle later.
        if (Run.HoldAsked()) RunGuarded([this] { HoldAxes(); });
        ShowCycleTime();
    }
    cycle_.bodyEnd = MonotonicNow();
    if (leaveMessagesToTheLoop) {
        ProcessMessagesKnownToWait();
    } else {
        ProcessMessages();
    }
}

void TControl_Unit::RunCycleBody() {
    RefreshBacklashInForce();
    const bool answerStored = Link.ExchangeAxisStatus(MachineCycleSubcommand, exchange_);
    // Without a stored answer the positions are those of an earlier cycle,
    // already corrected: correcting them again would make them drift.
    if (answerStored) TakeBacklashOffPositions();
    EndRunAfterLinkError();
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present) continue;
        CheckPositionError(n);
        CheckSoftLimits(n);
    }
    RunCycleJobs();
}

// A program must not run on while the controller does not answer: its
// targets would go nowhere, and it would resume by itself when answers
// return. Any link error since the last cycle ends it, with one message.
void TControl_Unit::EndRunAfterLinkError() {
    const bool linkFailed = Session.LinkErrorsSinceLastLook();
    if (linkFailed && Run.ProgramRunning()) RunProgramStepGuarded(*this, [] { throw Exception(kLinkLostInRunText); });
}

void TControl_Unit::TakeBacklashOffPositions() {
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present || !Session.MovingPlus(n)) continue;
        const int32_t backlash = Jog.BacklashInForce(n);
        Axes[n].Position = Wrap32(int64_t{Axes[n].Position} - backlash);
        Axes[n].MachinePosition = Wrap32(int64_t{Axes[n].MachinePosition} - backlash);
    }
}

void TControl_Unit::CheckPositionError(int n) {
    const bool error = (Session.AxisStatus(n) & AxisStatusBit::PositionError) && Session.Connected();
    if (error) {
        const TAxisState& a = Axes[n];
        Edit1.SetText("Read error axis(" + IntToStr(n) + ") " +
                      IntToStr(Wrap32(int64_t{a.Position} + a.OffsetSteps)) + " " + IntToStr(a.MachinePosition));
    }
    Session.NotePositionError(n, error);
}

void TControl_Unit::CheckSoftLimits(int n) {
    const TAxisState& a = Axes[n];
    const int direction = a.Target > a.Position ? 1 : a.Target < a.Position ? -1 : 0;
    const std::optional<SoftLimitStop> passed = SoftLimitPassed(*this, n, a.MachinePosition, direction);
    if (!passed) return;
    Edit1.SetText((passed->side > 0 ? "+" : "-") + std::string(" Overtravel soft axes[") + IntToStr(n) + "]");
    Run.AskHold();
    Run.NoteSoftLimitStop(*passed);
}

void TControl_Unit::RunCycleJobs() {
    if (Pendant.PowerCheckOwed()) CheckAxisPower();
    if (Pendant.TickDue()) {
        ScanKeyboard();
        UpdatePositionDisplay();
    }
    if ((Run.MoveActive() && Run.ProgramRunning()) || Run.ProbingWaited() || Run.PositioningWaited()) MotionProgress();
    if (BelowSurfaceFloor()) Touch.NoteTouched(true);
    if (Handwheel.On() && !Run.MoveActive()) HandwheelStep();
    if (Handwheel.RefreshOwed()) RefreshHandwheel();
    if (Run.HoldAsked()) HoldAxes();
    if (Outputs.MotorsOffOwed()) MotorsOff();
    for (int n = 0; n < kAxisCount; ++n) {
        if (Jog.HomeDefinitionPending(n)) DefineAxisHome(n);
    }
    if (Outputs.SpindleSpeedOwed()) {
        Link.SendCommand(SpindlePort, Outputs.SpindleSpeedByte());
        Outputs.SpindleSpeedSent();
    }
    if (Run.ProgramRunning()) FeedBlockQueue();
}

// Every tenth cycle: the mean time per cycle over the last ten, in ms with
// one decimal.
void TControl_Unit::ShowCycleTime() {
    if (Views.CycleTimeDue()) {
        const int64_t tenCyclesMs = RoundHalfEven(Views.TakeTenCyclesMs(MonotonicDays()));
        ServiceCount.SetText(FloatToStr(tenCyclesMs / 10.0L));
    }
    Views.CountCycle();
}
