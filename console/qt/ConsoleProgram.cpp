#include "ConsoleProgram.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "Application.h"
#include "ConsoleWindows.h"

void ShowConsole(ConsoleWindows& windows, QWidget& mainWindow) {
    // The console is the machine's screen: it takes the whole of it, also
    // on a display without a window manager to maximise it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        mainWindow.move(screen->availableGeometry().topLeft());
        mainWindow.resize(screen->availableGeometry().size());
    }
    mainWindow.setWindowState(Qt::WindowMaximized);
    // A desktop's window manager activates the main window when it appears,
    // and that activation brings the machine up. On a display without one
    // nothing would: activate it once the message loop runs, unless done.
    QTimer::singleShot(0, &mainWindow, [&windows] {
        if (!windows.Console().Activated) windows.Console().Activate();
    });
    windows.Console().Show();
}

int RunConsole(ConsoleWindows& windows, QWidget& mainWindow) {
    ShowConsole(windows, mainWindow);
    Application().Run();
    return 0;
}
