// The real console, as TavrelMC lays it out, on its parameter file in a
// program directory beside a running controller-sim, for tools/console-load.sh
// to measure from /proc: it connects, opens the tool-path views with their
// live trace when asked, starts the program when asked, writes "ready" on
// standard output and then runs the message loop for the given seconds.
// --positions-off unticks "Display Pos" once the program runs, so that a
// measurement can tell the position display's share.
//   console_load <program dir> <seconds> [--views] [--run] [--positions-off]
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Application.h"
#include "ConsoleOnScreen.h"
#include "ConsoleWindows.h"
#include "Files.h"
#include "QtPlatform.h"

using console_on_screen::BringUpAndConnect;
using console_on_screen::LayOutOnTheWholeScreen;
using console_on_screen::OpenToolPathViews;
using console_on_screen::PumpUntil;

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "console_load: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: console_load <program dir> <seconds> [--views] [--run] [--positions-off]");
    const std::string dir = std::string(argv[1]) + "/";
    const int seconds = std::atoi(argv[2]);
    bool views = false, run = false, positionsOff = false;
    for (int i = 3; i < argc; ++i) {
        views = views || std::string(argv[i]) == "--views";
        run = run || std::string(argv[i]) == "--run";
        positionsOff = positionsOff || std::string(argv[i]) == "--positions-off";
    }
    QtPlatform platform(argc, argv);
    SetProgramDirectoryForTesting(dir);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    TControl_Unit& console = windows.Console();
    LayOutOnTheWholeScreen(console);
    std::string why;
    if (!BringUpAndConnect(console, why)) return Fail(why);
    if (views) OpenToolPathViews();
    if (run) {
        console.Run_button.Click();
        if (!PumpUntil([&] { return console.ProgramRunning; }, 5000)) return Fail("the program did not start");
    }
    if (positionsOff) console.Display_Pos.SetChecked(false);
    std::printf("ready\n");
    std::fflush(stdout);
    // The console's own message loop, as TavrelMC runs it: no loop of ours wakes it.
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(0); });
    Application().Run();
    if (run && !console.ProgramRunning) return Fail("the program ended before the measurement did");
    return 0;
}
