#pragma once
// Timer ticks from the Qt event loop (precise timers). A stopped timer's
// QTimer is kept for the next start, and a paused one keeps its connection
// too: the update timer is switched off and on in every machine cycle, and a
// new QTimer, or a new connection, each time cost more than its tick.
#include <QMetaObject>

#include <map>
#include <vector>

#include "TimerScheduler.h"

class QTimer;

class QtTimerScheduler : public TimerScheduler {
public:
    ~QtTimerScheduler() override;
    Handle Start(int intervalMs, std::function<void()> tick) override;
    void Stop(Handle handle) override;
    void Pause(Handle handle) override;
    Handle Restart(Handle handle, int intervalMs) override;

private:
    struct Running {
        QTimer* timer;
        QMetaObject::Connection tick;
    };
    std::map<Handle, Running> timers_;
    std::vector<QTimer*> stopped_;
    Handle nextHandle_ = 1;
};
