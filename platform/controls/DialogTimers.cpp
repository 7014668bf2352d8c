#include "DialogTimers.h"

#include <memory>

#include "ErrorBoundary.h"
#include "HeldBackMessages.h"
#include "ModalKeepAlive.h"
#include "TimerScheduler.h"

namespace {

// How often a held-back box looks whether it may open.
constexpr int kLookEveryMs = 5;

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
    HeldBackBoxLook(bool (*mayOpen)(), bool (*show)()) : mayOpen_(mayOpen), show_(show) {}
    void Start() {
        tick_.Start(kLookEveryMs, [this] { Look(); });
    }
    void Stop() { tick_.Stop(); }

private:
    void Look() {
        if (!mayOpen_()) return;
        // Stopped first: the box's nested loop runs this scheduler's ticks.
        Stop();
        if (!show_()) Start();
    }

    bool (*mayOpen_)();
    bool (*show_)();
    SchedulerTick tick_;
};

HeldBackBoxLook errorBoxLook(HeldBackErrorBoxMayOpen, ShowHeldBackErrorBox);
HeldBackBoxLook messageLook(HeldBackMessageMayOpen, ShowHeldBackMessage);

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
    SetHeldBackErrorBoxScheduler([] { errorBoxLook.Start(); });
    SetHeldBackMessageScheduler([] { messageLook.Start(); });
    SetModalKeepAliveTicker({StartKeepAliveTick, StopKeepAliveTick});
}
