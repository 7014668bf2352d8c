/*
 * SetTimerScheduler sets the scheduler that every TTimer uses and hands it to the dialog timers
 * too. Each TTimer keeps at most one scheduler handle. Restart reuses that handle through Pause or
 * Restart while the same live scheduler holds it, and otherwise stops it and starts a new one.
 * Life tokens guard both directions: a tick checks that its timer lives, and a stop checks that
 * its scheduler lives.
 */
#include "Timer.h"

#include "DialogTimers.h"

namespace {
TimerScheduler* gScheduler = nullptr;
}

void SetTimerScheduler(TimerScheduler* scheduler) {
    gScheduler = scheduler;
    UseSchedulerForDialogs(scheduler);
}
TimerScheduler* CurrentTimerScheduler() { return gScheduler; }

void TTimer::SetInterval(int intervalMs) {
    // A negative interval is clamped to 0, which stops the ticks.
    if (intervalMs < 0) intervalMs = 0;
    if (intervalMs == intervalMs_) return;
    intervalMs_ = intervalMs;
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    if (!enabled) ++switchOffs_;
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetRidesAlong(bool ridesAlong) {
    if (ridesAlong == ridesAlong_) return;
    ridesAlong_ = ridesAlong;
    StopTicks();
    Restart();
}

void TTimer::Tick() {
    // ticking_ keeps a handler that runs a nested loop from entering OnTimer again.
    if (ticking_ || !enabled_ || intervalMs_ <= 0) return;
    ticking_ = true;
    const std::weak_ptr<const int> alive = LifeToken();
    Fire(OnTimer);
    // If the handler freed the timer, no member is touched.
    if (!alive.expired()) ticking_ = false;
}

void TTimer::Restart() {
    const bool ticks = enabled_ && intervalMs_ > 0 && gScheduler;
    if (handle_ != 0 && scheduler_ == gScheduler && !schedulerLife_.expired()) {
        // The scheduler that has the tick already pauses or restarts it.
        if (ticks) {
            handle_ = scheduler_->Restart(handle_, intervalMs_);
        } else {
            scheduler_->Pause(handle_);
        }
        // A zero handle from Restart means the scheduler no longer had the tick, so a new one is
        // started.
        if (handle_ != 0) return;
    }
    StopTicks();
    if (!ticks) return;
    scheduler_ = gScheduler;
    schedulerLife_ = gScheduler->LifeToken();
    const std::weak_ptr<const int> alive = LifeToken();
    auto tick = [this, alive] {
        if (!alive.expired()) Tick();
    };
    handle_ = ridesAlong_ ? scheduler_->StartRidingAlong(intervalMs_, std::move(tick))
                          : scheduler_->Start(intervalMs_, std::move(tick));
}

void TTimer::StopTicks() {
    if (scheduler_ && !schedulerLife_.expired()) scheduler_->Stop(handle_);
    scheduler_ = nullptr;
    handle_ = 0;
}
