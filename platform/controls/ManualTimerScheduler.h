#pragma once
// A timer scheduler driven by hand: AdvanceMs moves its clock and fires every
// tick that falls due, in time order. Lets the machine logic run its timers
// in tests without an event loop.
#include <map>

#include "TimerScheduler.h"

class ManualTimerScheduler : public TimerScheduler {
public:
    Handle Start(int intervalMs, std::function<void()> tick) override;
    void Stop(Handle handle) override;
    void Pause(Handle handle) override;
    Handle Restart(Handle handle, int intervalMs) override;

    void AdvanceMs(long long ms);
    long long NowMs() const { return nowMs_; }
    int RunningCount() const { return static_cast<int>(timers_.size()); }

private:
    struct Entry {
        int intervalMs;
        long long dueMs;
        std::function<void()> tick;
    };
    std::map<Handle, Entry> timers_;
    std::map<Handle, Entry> paused_;
    Handle nextHandle_ = 1;
    long long nowMs_ = 0;
};
