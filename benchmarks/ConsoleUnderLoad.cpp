// The real console, as TavrelMC lays it out, on its parameter file in a
// program directory beside a running controller-sim, for tools/console-load.sh
// to measure from /proc: it connects, opens the tool-path views with their
// live trace when asked, starts the program when asked, writes "ready" on
// standard output and then runs the message loop for the given seconds.
//   console_load <program dir> <seconds> [--views] [--run]
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Application.h"
#include "ConsoleWindows.h"
#include "EventLoop.h"
#include "Files.h"
#include "MainWindowLayout.h"
#include "QtPlatform.h"
#include "RunMDI.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"

namespace {

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        WaitForEvents(5);
    }
    return true;
}

// The plot window framed on the program's travel, and the isometric window.
void OpenToolPathViews() {
    TVGraphicsXYZ& plot = *VGraphicsXYZ;
    const std::pair<TEdit*, const char*> borders[] = {{&plot.Max_X, "70"}, {&plot.Min_X, "0"}, {&plot.Max_Y, "50"},
                                                      {&plot.Min_Y, "0"},  {&plot.Max_Z, "0"}, {&plot.Min_Z, "-12"}};
    for (const auto& [edit, text] : borders) edit->SetText(text);
    plot.PrepareViews();
    plot.CentreFromBorders();
    View(plot)->setGeometry(515, 0, 760, 600);
    plot.Show();
    View(*VIsometric)->setGeometry(0, 330, 500, 470);
    VIsometric->Show();
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "console_load: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: console_load <program dir> <seconds> [--views] [--run]");
    const std::string dir = std::string(argv[1]) + "/";
    const int seconds = std::atoi(argv[2]);
    bool views = false, run = false;
    for (int i = 3; i < argc; ++i) {
        views = views || std::string(argv[i]) == "--views";
        run = run || std::string(argv[i]) == "--run";
    }
    QtPlatform platform(argc, argv);
    SetProgramDirectoryForTesting(dir);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    TControl_Unit& console = windows.Console();
    QWidget* window = LayOutMainWindow(console);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window->resize(screen->availableGeometry().size());
    console.Show();
    if (!console.Activated) console.Activate();
    if (!PumpUntil([&] { return console.PortOpen() && !console.MotorOffPending; }, 5000))
        return Fail("the port did not open");
    console.BConnect.Click();
    if (!PumpUntil([&] { return console.Connected; }, 5000)) return Fail("not connected: " + console.Edit1.Text());
    if (views) OpenToolPathViews();
    if (run) {
        console.Run_button.Click();
        if (!PumpUntil([&] { return console.ProgramRunning; }, 5000)) return Fail("the program did not start");
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // The console's own message loop, as TavrelMC runs it: no loop of ours wakes it.
    QTimer::singleShot(seconds * 1000, [] { QCoreApplication::exit(0); });
    Application().Run();
    if (run && !console.ProgramRunning) return Fail("the program ended before the measurement did");
    return 0;
}
