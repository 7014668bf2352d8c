#pragma once
// Timer ticks from the Qt event loop (precise timers). Each tick is a Qt
// timer of one object of the scheduler's own, delivered straight to its
// function: the update timer is switched off and on in every machine cycle,
// and a QTimer with its signal and connection for each cost more than the
// tick's own work. Ticks that ride along (TimerScheduler::StartRidingAlong)
// have no Qt timer: they come before the next Qt tick of this scheduler, or
// before a pass over messages (DeliverRidesDue).
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TimerScheduler.h"

class QtTimerScheduler : public TimerScheduler {
public:
    QtTimerScheduler();
    ~QtTimerScheduler() override;
    Handle Start(int intervalMs, std::function<void()> tick) override;
    Handle StartRidingAlong(int intervalMs, std::function<void()> tick) override;
    void Stop(Handle handle) override;
    void Pause(Handle handle) override;
    Handle Restart(Handle handle, int intervalMs) override;
    bool TickDue() const override;

    // Gives the ticks riding along whose interval is up.
    void DeliverRidesDue();

private:
    using Clock = std::chrono::steady_clock;
    struct Tick {
        int intervalMs = 0;
        bool ridesAlong = false;
        bool running = false;
        int qtTimerId = 0;  // of a running tick that does not ride along
        Clock::time_point due{};
        // Shared: a tick may stop its own timer while it runs.
        std::shared_ptr<const std::function<void()>> call;
    };
    class Ticker;

    Handle Add(int intervalMs, bool ridesAlong, std::function<void()> tick);
    Tick* Find(Handle handle);
    void Run(Tick& tick, Clock::time_point now);
    void Stop(Tick& tick);
    void OnQtTimer(int qtTimerId);

    std::unique_ptr<Ticker> ticker_;
    // A handful of timers: looked up by walking them.
    std::vector<std::pair<Handle, Tick>> ticks_;
    Handle nextHandle_ = 1;
};
