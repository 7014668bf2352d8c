#include "QtTimerScheduler.h"

#include <QObject>
#include <QTimerEvent>

#include <vector>

// The object whose Qt timers carry the ticks.
class QtTimerScheduler::Ticker : public QObject {
public:
    explicit Ticker(QtTimerScheduler& scheduler) : scheduler_(scheduler) {}

protected:
    void timerEvent(QTimerEvent* event) override { scheduler_.OnQtTimer(event->timerId()); }

private:
    QtTimerScheduler& scheduler_;
};

QtTimerScheduler::QtTimerScheduler() : ticker_(std::make_unique<Ticker>(*this)) {}

QtTimerScheduler::~QtTimerScheduler() = default;

TimerScheduler::Handle QtTimerScheduler::Start(int intervalMs, std::function<void()> tick) {
    return Add(intervalMs, false, std::move(tick));
}

TimerScheduler::Handle QtTimerScheduler::StartRidingAlong(int intervalMs, std::function<void()> tick) {
    return Add(intervalMs, true, std::move(tick));
}

QtTimerScheduler::Tick* QtTimerScheduler::Find(Handle handle) {
    for (auto& [h, tick] : ticks_) {
        if (h == handle) return &tick;
    }
    return nullptr;
}

TimerScheduler::Handle QtTimerScheduler::Add(int intervalMs, bool ridesAlong, std::function<void()> tick) {
    const Handle handle = nextHandle_++;
    Tick& added = ticks_.emplace_back(handle, Tick{}).second;
    added.ridesAlong = ridesAlong;
    added.call = std::make_shared<const std::function<void()>>(std::move(tick));
    added.intervalMs = intervalMs;
    Run(added, Clock::now());
    return handle;
}

// Ticks every intervalMs from now; a running tick starts over.
void QtTimerScheduler::Run(Tick& tick, Clock::time_point now) {
    if (tick.qtTimerId != 0) ticker_->killTimer(tick.qtTimerId);
    tick.qtTimerId = tick.ridesAlong ? 0 : ticker_->startTimer(tick.intervalMs, Qt::PreciseTimer);
    tick.due = now + std::chrono::milliseconds(tick.intervalMs);
    tick.running = true;
}

void QtTimerScheduler::Stop(Tick& tick) {
    if (tick.qtTimerId != 0) ticker_->killTimer(tick.qtTimerId);
    tick.qtTimerId = 0;
    tick.running = false;
}

void QtTimerScheduler::Pause(Handle handle) {
    if (Tick* tick = Find(handle)) Stop(*tick);
}

TimerScheduler::Handle QtTimerScheduler::Restart(Handle handle, int intervalMs) {
    Tick* tick = Find(handle);
    if (!tick) return 0;
    tick->intervalMs = intervalMs;
    Run(*tick, Clock::now());
    return handle;
}

// Stop may be called from the tick itself: the tick's function lives on
// until it returns (Tick::call).
void QtTimerScheduler::Stop(Handle handle) {
    for (auto it = ticks_.begin(); it != ticks_.end(); ++it) {
        if (it->first != handle) continue;
        Stop(it->second);
        ticks_.erase(it);
        return;
    }
}

// A tick riding along does not count: the next Qt tick brings it anyway.
bool QtTimerScheduler::TickDue() const {
    const Clock::time_point now = Clock::now();
    for (const auto& [handle, tick] : ticks_) {
        if (tick.running && !tick.ridesAlong && tick.due <= now) return true;
    }
    return false;
}

void QtTimerScheduler::DeliverRidesDue() {
    Clock::time_point now = Clock::now();
    std::vector<Handle> due;
    for (const auto& [handle, tick] : ticks_) {
        if (tick.ridesAlong && tick.running && tick.due <= now) due.push_back(handle);
    }
    for (Handle handle : due) {
        Tick* found = Find(handle);  // an earlier tick may have stopped it
        if (!found || !found->running || !found->ridesAlong) continue;
        Tick& tick = *found;
        // As Qt times its own: the next one an interval after this one was
        // due, or after now when that has passed too.
        tick.due += std::chrono::milliseconds(tick.intervalMs);
        if (tick.due <= now) tick.due = now + std::chrono::milliseconds(tick.intervalMs);
        const std::shared_ptr<const std::function<void()>> call = tick.call;
        (*call)();
        now = Clock::now();
    }
}

void QtTimerScheduler::OnQtTimer(int qtTimerId) {
    // The ticks that ride along were due first.
    DeliverRidesDue();
    // The tick may start or stop timers: nothing of the list is used after it.
    for (auto& [handle, tick] : ticks_) {
        if (tick.qtTimerId != qtTimerId) continue;
        const Clock::time_point now = Clock::now();
        tick.due += std::chrono::milliseconds(tick.intervalMs);
        if (tick.due <= now) tick.due = now + std::chrono::milliseconds(tick.intervalMs);
        const std::shared_ptr<const std::function<void()>> call = tick.call;
        (*call)();
        return;
    }
}
