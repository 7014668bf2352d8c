#include "ManualTimerScheduler.h"

TimerScheduler::Handle ManualTimerScheduler::Start(int intervalMs, std::function<void()> tick) {
    const Handle handle = nextHandle_++;
    timers_[handle] = Entry{intervalMs, nowMs_ + intervalMs, std::move(tick)};
    return handle;
}

void ManualTimerScheduler::Stop(Handle handle) { timers_.erase(handle); }

void ManualTimerScheduler::AdvanceMs(long long ms) {
    const long long endMs = nowMs_ + ms;
    for (;;) {
        // The earliest due tick; on equal times the older timer first.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.dueMs <= endMs && (next == timers_.end() || it->second.dueMs < next->second.dueMs)) next = it;
        }
        if (next == timers_.end()) break;
        if (nowMs_ < next->second.dueMs) nowMs_ = next->second.dueMs;
        next->second.dueMs += next->second.intervalMs;
        // A copy: the tick may stop or restart its own timer.
        const std::function<void()> tick = next->second.tick;
        tick();
    }
    if (nowMs_ < endMs) nowMs_ = endMs;
}
