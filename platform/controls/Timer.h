#pragma once
// A timer: OnTimer every Interval ms while Enabled. Interval 0 never fires.
// Enabling a running timer again does not restart it; switching it off and
// on, or changing the interval, does. A tick never runs inside its own
// handler (a handler that waits on the event loop is not re-entered).
#include "Component.h"
#include "TimerScheduler.h"

class TTimer : public TComponent {
public:
    // Enabled with 1000 ms from the start, as the forms library made timers;
    // the scheduler must be installed before timers are created.
    explicit TTimer(std::string name = {}) : TComponent(std::move(name)) { Restart(); }
    ~TTimer() override { StopTicks(); }

    int Interval() const { return intervalMs_; }
    void SetInterval(int intervalMs);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Every SetEnabled(false), also of a timer already off: tells whoever
    // switched it off whether someone else did too meanwhile.
    unsigned long long SwitchOffCount() const { return switchOffs_; }
    // Its ticks need no wake-up of their own (TimerScheduler::StartRidingAlong).
    bool RidesAlong() const { return ridesAlong_; }
    void SetRidesAlong(bool ridesAlong);

    TNotifyEvent OnTimer;

    // One tick, as the scheduler delivers it.
    void Tick();

private:
    void Restart();
    void StopTicks();

    int intervalMs_ = 1000;
    bool enabled_ = true;
    bool ticking_ = false;
    bool ridesAlong_ = false;
    unsigned long long switchOffs_ = 0;
    TimerScheduler* scheduler_ = nullptr;
    std::weak_ptr<const int> schedulerLife_;
    TimerScheduler::Handle handle_ = 0;
};
