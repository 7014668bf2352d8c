// Kolvar: the earlier edition of the operator console. Creates the ten
// windows in their order with the earlier edition's ways, lays out its own
// main window and runs the message loop; the main window's first activation
// brings the machine up.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "Application.h"
#include "ConsoleWindows.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "QtPlatform.h"

int main(int argc, char** argv) {
    QtPlatform platform(argc, argv);
    ConsoleWindows windows(TheKolvarEdition());
    QWidget* window = LayOutKolvarMainWindow(windows.Console());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window->resize(screen->availableGeometry().size());
    window->setWindowState(Qt::WindowMaximized);
    QTimer::singleShot(0, [&windows] {
        if (!windows.Console().Activated) windows.Console().Activate();
    });
    Application().Run();
    return 0;
}
