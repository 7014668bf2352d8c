#include "QtPlatform.h"

#include <QApplication>
#include <QEventLoop>

#include <sys/prctl.h>

#include "Application.h"
#include "ConsoleFonts.h"
#include "DialogService.h"
#include "Form.h"
#include "MenuShortcutFilter.h"
#include "QtDialogService.h"
#include "QtTimerScheduler.h"
#include "WindowThread.h"

namespace {

// ShowModal's wait: a nested loop that sleeps until the form has a result
// or the program ends.
void QtModalLoop(TForm& form) {
    QEventLoop loop;
    form.SetModalWake([&loop] { loop.quit(); });
    if (form.GetModalResult() == ModalResult::None && !Application().Terminated()) loop.exec();
    form.SetModalWake(nullptr);
}

// Qt's own Unix event loop rather than GLib's: the same timers, events and
// waits, with less work in each pass. The console wakes about 85 times a
// second connected and idle (its update timer and each answer), and every
// cycle ends with a pass over pending messages, so that work is most of
// what it costs at rest. Chosen before the application exists; a
// QT_NO_GLIB set by the operator wins.
struct OwnEventLoop {
    OwnEventLoop() {
        if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    }
};

}  // namespace

struct QtPlatform::Parts {
    Parts(int& argc, char** argv) : app(argc, argv) {}
    OwnEventLoop ownEventLoop;  // before the application
    QApplication app;
    QtTimerScheduler timers;
    QtDialogService dialogs;
    MenuShortcutFilter shortcuts;
};

QtPlatform::QtPlatform(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {
    MarkWindowThread();
    // The event loop waits for a timer in poll(): with the kernel's default
    // timer slack of 50 µs, the machine cycle's 1 ms update timer would fire
    // up to that much late in every cycle of a running program.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // The forms decide when the program ends (closing the main form).
    QApplication::setQuitOnLastWindowClosed(false);
    console_fonts::UseConsoleFaces();
    InstallQtEventLoop(&parts_->timers);
    SetTimerScheduler(&parts_->timers);
    SetModalLoopBackend(QtModalLoop);
    SetDialogService(&parts_->dialogs);
    parts_->app.installEventFilter(&parts_->shortcuts);
    // The end of the program is the forms' decision, taken when the main
    // form closes: every event loop ends at once. Qt's own quit would first
    // ask each window to close and give up when one declines, as every
    // console window does (its form decides, and only hides it).
    Application().SetBackend({[] { QApplication::exec(); }, [] { QCoreApplication::exit(0); }});
    Application().SetTitleObserver([] { QApplication::setApplicationDisplayName(QString::fromStdString(Application().Title())); });
}

QtPlatform::~QtPlatform() {
    Application().SetTitleObserver(nullptr);
    Application().SetBackend({});
    parts_->app.removeEventFilter(&parts_->shortcuts);
    SetDialogService(nullptr);
    SetModalLoopBackend(nullptr);
    SetTimerScheduler(nullptr);
    UninstallQtEventLoop();
}

QApplication& QtPlatform::App() { return parts_->app; }
