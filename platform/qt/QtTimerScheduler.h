#pragma once
// Timer ticks from the Qt event loop (precise timers).
#include <map>

#include "TimerScheduler.h"

class QTimer;

class QtTimerScheduler : public TimerScheduler {
public:
    ~QtTimerScheduler() override;
    Handle Start(int intervalMs, std::function<void()> tick) override;
    void Stop(Handle handle) override;

private:
    std::map<Handle, QTimer*> timers_;
    Handle nextHandle_ = 1;
};
