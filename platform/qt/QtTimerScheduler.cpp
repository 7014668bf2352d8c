#include "QtTimerScheduler.h"

#include <QTimer>

QtTimerScheduler::~QtTimerScheduler() {
    for (auto& [handle, timer] : timers_) delete timer;
}

TimerScheduler::Handle QtTimerScheduler::Start(int intervalMs, std::function<void()> tick) {
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    const Handle handle = nextHandle_++;
    timers_[handle] = timer;
    return handle;
}

void QtTimerScheduler::Stop(Handle handle) {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    it->second->stop();
    // Later: Stop may be called from the timer's own tick.
    it->second->deleteLater();
    timers_.erase(it);
}
