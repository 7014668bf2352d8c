// Kolvar: the earlier edition of the operator console. Creates the ten
// windows in their order with the earlier edition's ways, lays out its own
// main window and runs the message loop; the main window's first activation
// brings the machine up.
#include "ConsoleProgram.h"
#include "ConsoleWindows.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "QtPlatform.h"

int main(int argc, char** argv) {
    QtPlatform platform(argc, argv);
    ConsoleWindows windows(TheKolvarEdition());
    return RunConsole(windows, *LayOutKolvarMainWindow(windows.Console()));
}
