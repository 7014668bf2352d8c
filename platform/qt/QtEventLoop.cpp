// ProcessMessages and WaitForEvents on the Qt loop, and the wake-up that
// brings hand-overs from background threads onto it.
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "EventLoop.h"
#include "QtPlatform.h"
#include "WindowThread.h"

namespace {

void ProcessQtMessages() {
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
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ProcessPendingHandOvers();
}

}  // namespace

void InstallQtEventLoop() {
    SetEventLoopBackend({ProcessQtMessages, WaitForQtEvents});
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    SetHandOverWakeup([app] {
        // From any thread: queue a call on the window thread's loop.
        if (app) QMetaObject::invokeMethod(app.data(), [] { ProcessPendingHandOvers(); }, Qt::QueuedConnection);
    });
}

void UninstallQtEventLoop() {
    SetHandOverWakeup(nullptr);
    SetEventLoopBackend({});
}
