// ProcessMessages and WaitForEvents on the Qt loop, the posted calls, and
// the wake-up that brings hand-overs from background threads onto it.
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <atomic>

#include "EventLoop.h"
#include "QtPlatform.h"
#include "QtTimerScheduler.h"
#include "WindowThread.h"

namespace {

QtTimerScheduler* timers = nullptr;
// Posted calls queued on the Qt loop and not yet run.
std::atomic<int> postedWaiting{0};

void DeliverRidesDue() {
    if (timers) timers->DeliverRidesDue();
}

void ProcessQtMessages() {
    DeliverRidesDue();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ProcessPendingHandOvers();
}

// Blocks until an event arrives; a single-shot timer is the event that ends
// the wait after ms at the latest. Never spins.
void WaitForQtEvents(int ms) {
    if (ms <= 0) {
        ProcessQtMessages();
        return;
    }
    DeliverRidesDue();
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ProcessPendingHandOvers();
}

bool QtMessagesWaiting() { return postedWaiting.load(std::memory_order_relaxed) > 0 || (timers && timers->TickDue()); }

void PostToQt(std::function<void()> message) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    postedWaiting.fetch_add(1, std::memory_order_relaxed);
    QMetaObject::invokeMethod(
        app,
        [message = std::move(message)] {
            postedWaiting.fetch_sub(1, std::memory_order_relaxed);
            message();
        },
        Qt::QueuedConnection);
}

}  // namespace

void InstallQtEventLoop(QtTimerScheduler* scheduler) {
    timers = scheduler;
    SetEventLoopBackend({ProcessQtMessages, WaitForQtEvents, QtMessagesWaiting, PostToQt});
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    SetHandOverWakeup([app] {
        // From any thread: queue a call on the window thread's loop.
        if (app) QMetaObject::invokeMethod(app.data(), [] { ProcessPendingHandOvers(); }, Qt::QueuedConnection);
    });
}

void UninstallQtEventLoop() {
    SetHandOverWakeup(nullptr);
    SetEventLoopBackend({});
    timers = nullptr;
}
