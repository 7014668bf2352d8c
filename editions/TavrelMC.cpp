// TavrelMC: the operator console. Creates the ten windows in their order,
// lays out the main window and runs the message loop; the main window's
// first activation brings the machine up.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "Application.h"
#include "ConsoleWindows.h"
#include "MainWindowLayout.h"
#include "QtPlatform.h"

int main(int argc, char** argv) {
    QtPlatform platform(argc, argv);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    // The console is the machine's screen: it takes the whole of it, also
    // on a display without a window manager to maximise it.
    QWidget* window = LayOutMainWindow(windows.Console());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window->resize(screen->availableGeometry().size());
    window->setWindowState(Qt::WindowMaximized);
    // A desktop's window manager activates the main window when it appears,
    // and that activation brings the machine up. On a display without one
    // nothing would: activate it once the message loop runs, unless done.
    QTimer::singleShot(0, [&windows] {
        if (!windows.Console().Activated) windows.Console().Activate();
    });
    Application().Run();
    return 0;
}
