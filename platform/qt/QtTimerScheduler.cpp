#include "QtTimerScheduler.h"

#include <QTimer>

QtTimerScheduler::~QtTimerScheduler() {
    for (auto& [handle, running] : timers_) delete running.timer;
    for (QTimer* timer : stopped_) delete timer;
}

TimerScheduler::Handle QtTimerScheduler::Start(int intervalMs, std::function<void()> tick) {
    QTimer* timer = nullptr;
    if (stopped_.empty()) {
        timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
    } else {
        timer = stopped_.back();
        stopped_.pop_back();
    }
    timer->setInterval(intervalMs);
    const QMetaObject::Connection connection = QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    const Handle handle = nextHandle_++;
    timers_[handle] = {timer, connection};
    return handle;
}

void QtTimerScheduler::Pause(Handle handle) {
    auto it = timers_.find(handle);
    if (it != timers_.end()) it->second.timer->stop();
}

TimerScheduler::Handle QtTimerScheduler::Restart(Handle handle, int intervalMs) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return 0;
    QTimer& timer = *it->second.timer;
    if (timer.interval() != intervalMs) timer.setInterval(intervalMs);
    timer.start();  // a running timer starts over
    return handle;
}

// Stop may be called from the timer's own tick: Qt keeps the disconnected
// tick alive until it returns.
void QtTimerScheduler::Stop(Handle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    it->second.timer->stop();
    QObject::disconnect(it->second.tick);
    stopped_.push_back(it->second.timer);
    timers_.erase(it);
}
