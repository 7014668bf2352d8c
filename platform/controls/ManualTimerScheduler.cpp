#include "ManualTimerScheduler.h"

TimerScheduler::Handle ManualTimerScheduler::Start(int intervalMs, std::function<void()> tick) {
    const Handle handle = nextHandle_++;
    timers_[handle] = Entry{intervalMs, nowMs_ + intervalMs, std::move(tick)};
    return handle;
}

void ManualTimerScheduler::Stop(Handle handle) {
    timers_.erase(handle);
    paused_.erase(handle);
}

void ManualTimerScheduler::Pause(Handle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    paused_.insert(timers_.extract(it));
}

// As a Stop and a new Start: a new handle, so that on equal times it ticks
// after the timers started before.
TimerScheduler::Handle ManualTimerScheduler::Restart(Handle handle, int intervalMs) {
    auto node = timers_.extract(handle);
    if (node.empty()) node = paused_.extract(handle);
    if (node.empty()) return 0;
    std::function<void()> tick = std::move(node.mapped().tick);
    return Start(intervalMs, std::move(tick));
}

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
