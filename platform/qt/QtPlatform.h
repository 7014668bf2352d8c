#pragma once
// The console's platform on Qt, for the lifetime of this object: the Qt
// application, the event loop behind ProcessMessages and WaitForEvents, the
// wake-up for hand-overs from background threads, timer ticks, modal loops,
// the dialog service, and the menu shortcut filter. Create it first in main
// (before any form), on the window thread.
#include <memory>

class QApplication;

class QtPlatform {
public:
    QtPlatform(int& argc, char** argv);
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    QApplication& App();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

class QtTimerScheduler;

// The Qt event loop as the console's waits use it, with the scheduler whose
// ticks it delivers; installed by QtPlatform.
void InstallQtEventLoop(QtTimerScheduler* timers);
void UninstallQtEventLoop();
