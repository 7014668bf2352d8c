#include "HeldBackErrorBoxTimer.h"

#include <memory>

#include "ErrorBoundary.h"
#include "TimerScheduler.h"

namespace {

// How often the held-back box looks whether the cycle is over.
constexpr int kLookEveryMs = 5;

TimerScheduler* scheduler = nullptr;
std::weak_ptr<const int> schedulerLife;
TimerScheduler::Handle handle = 0;

void StopLooking() {
    if (handle != 0 && !schedulerLife.expired()) scheduler->Stop(handle);
    handle = 0;
}

void LookForTheEndOfTheCycle() {
    if (ErrorBoxesAreHeldBack()) return;
    // Stopped first: the box's nested loop runs this scheduler's ticks.
    StopLooking();
    ShowHeldBackErrorBox();
}

void StartLooking() {
    if (handle != 0 || schedulerLife.expired()) return;
    handle = scheduler->Start(kLookEveryMs, LookForTheEndOfTheCycle);
}

}  // namespace

void UseSchedulerForHeldBackErrorBoxes(TimerScheduler* newScheduler) {
    StopLooking();
    scheduler = newScheduler;
    schedulerLife = newScheduler ? newScheduler->LifeToken() : std::weak_ptr<const int>();
    SetHeldBackErrorBoxScheduler(newScheduler ? std::function<void()>(StartLooking) : nullptr);
}
