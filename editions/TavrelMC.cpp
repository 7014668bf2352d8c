// TavrelMC: the operator console. Creates the ten windows in their order,
// lays out the main window and runs the message loop; the main window's
// first activation brings the machine up.
#include "Application.h"
#include "ConsoleProgram.h"
#include "ConsoleWindows.h"
#include "MainWindowLayout.h"
#include "QtPlatform.h"

int main(int argc, char** argv) {
    QtPlatform platform(argc, argv);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    return RunConsole(windows, *LayOutMainWindow(windows.Console()));
}
