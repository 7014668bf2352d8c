#include "DialogTimers.h"

#include <memory>

#include "ErrorBoundary.h"
#include "HeldBackMessages.h"
#include "ModalKeepAlive.h"
#include "TimerScheduler.h"

namespace {

// How often a held-back box looks whether it may open. An error box waits
// for the end of the machine cycle, whose timer, at 1 ms during a run, starts
// the next cycle 1 ms after it: looks at a longer interval could all fall
// inside cycles. A message may open in the cycle's tail already.
constexpr int kErrorBoxLookEveryMs = 1;
constexpr int kMessageLookEveryMs = 5;

TimerScheduler* scheduler = nullptr;
std::weak_ptr<const int> schedulerLife;

// A repeating tick of the scheduler, started and stopped by hand.
class SchedulerTick {
public:
    void Start(int everyMs, std::function<void()> tick) {
        if (handle_ != 0 || schedulerLife.expired()) return;
        handle_ = scheduler->Start(everyMs, std::move(tick));
    }
    void Stop() {
        if (handle_ != 0 && !schedulerLife.expired()) scheduler->Stop(handle_);
        handle_ = 0;
    }

private:
    TimerScheduler::Handle handle_ = 0;
};

// Looks for the moment a held-back box may open, and opens it.
class HeldBackBoxLook {
public:
    HeldBackBoxLook(int everyMs, bool (*mayOpen)(), bool (*show)())
        : everyMs_(everyMs), mayOpen_(mayOpen), show_(show) {}
    void Start() {
        tick_.Start(everyMs_, [this] { Look(); });
    }
    // The next look comes a full interval from now, ahead of a timer
    // started after this call with the same interval.
    void Restart() {
        Stop();
        Start();
    }
    void Stop() { tick_.Stop(); }

private:
    void Look() {
        if (!mayOpen_()) return;
        // Stopped first: the box's nested loop runs this scheduler's ticks.
        Stop();
        if (!show_()) Start();
    }

    int everyMs_;
    bool (*mayOpen_)();
    bool (*show_)();
    SchedulerTick tick_;
};

HeldBackBoxLook errorBoxLook(kErrorBoxLookEveryMs, HeldBackErrorBoxMayOpen, ShowHeldBackErrorBox);
HeldBackBoxLook messageLook(kMessageLookEveryMs, HeldBackMessageMayOpen, ShowHeldBackMessage);

long long StartKeepAliveTick(int everyMs, std::function<void()> tick) {
    if (schedulerLife.expired()) return 0;
    return scheduler->Start(everyMs, std::move(tick));
}

void StopKeepAliveTick(long long handle) {
    if (!schedulerLife.expired()) scheduler->Stop(handle);
}

}  // namespace

void UseSchedulerForDialogs(TimerScheduler* newScheduler) {
    SetModalKeepAliveTicker({});
    errorBoxLook.Stop();
    messageLook.Stop();
    scheduler = newScheduler;
    schedulerLife = newScheduler ? newScheduler->LifeToken() : std::weak_ptr<const int>();
    if (!newScheduler) {
        SetHeldBackErrorBoxScheduler(nullptr);
        SetHeldBackMessageScheduler(nullptr);
        return;
    }
    // Called again as the last cycle holding the box back ends.
    SetHeldBackErrorBoxScheduler([] { errorBoxLook.Restart(); });
    SetHeldBackMessageScheduler([] { messageLook.Start(); });
    SetModalKeepAliveTicker({StartKeepAliveTick, StopKeepAliveTick});
}
