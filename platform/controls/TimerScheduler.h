#pragma once
// Where timers get their ticks from: the Qt event loop in the program, a
// hand-advanced clock in tests of the machine logic.
#include <functional>
#include <memory>

class TimerScheduler {
public:
    using Handle = long long;
    virtual ~TimerScheduler() = default;
    // A repeating tick every intervalMs (> 0) until Stop.
    virtual Handle Start(int intervalMs, std::function<void()> tick) = 0;
    virtual void Stop(Handle handle) = 0;
    // Stops the ticks of a started timer but keeps it, with its tick, for
    // Restart: a timer switched off and on in every machine cycle costs less
    // than a Stop and a new Start.
    virtual void Pause(Handle handle) = 0;
    // Ticks again every intervalMs (> 0) from now, paused or running; the
    // handle to use from now on.
    virtual Handle Restart(Handle handle, int intervalMs) = 0;
    // A repeating tick that needs no wake-up of its own: once its interval
    // is up it comes just before the next tick of another timer of the
    // scheduler, or at the next pass over pending messages. For a tick that
    // only raises a flag for the machine cycle, which runs on the update
    // timer's tick or in such a pass: it is taken in the same cycle as an
    // ordinary tick's would be, without waking the program once more. Stop,
    // Pause and Restart as for Start. An ordinary tick by default.
    virtual Handle StartRidingAlong(int intervalMs, std::function<void()> tick) {
        return Start(intervalMs, std::move(tick));
    }
    // A tick is due that has not come yet.
    virtual bool TickDue() const { return false; }

    std::weak_ptr<const int> LifeToken() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// The scheduler new ticks come from (not owned); nullptr: timers keep their
// state but never tick.
void SetTimerScheduler(TimerScheduler* scheduler);
TimerScheduler* CurrentTimerScheduler();
