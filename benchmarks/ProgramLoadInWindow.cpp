// The time from loading a part program in the running console to a program
// ready to run, for tools/program-load.sh: the real console as TavrelMC lays
// it out, on its parameter file in a program directory beside a running
// controller-sim, connected. The program is loaded the operator's way:
//   --open   File/Open with the file chosen in the dialog (the default)
//   --start  the program named in the parameter file, loaded when the main
//            window is first activated (the time then counts the whole
//            bring-up from that activation: port, reset, window)
//   --again  File/Open of the program while a copy of it, one line longer,
//            is loaded, so that the load also lets a program as big go (the
//            extra line tells the view of one from the other's)
// and it is ready when the load's handler has returned, the program view
// lists every line with its scroll range laid out and has painted them,
// and the console stands where RUN starts it (connected, no program
// running). Then RUN is pressed, to see that the first block decodes and
// moves the machine (RUN resets the machine first, whose waits make most of
// that time). Printed: the times, the longest time the window went without
// handling its events, and the peak resident memory (VmHWM). With
// PROGRAM_LOAD_SPAN set, the load's span on CLOCK_MONOTONIC goes to standard
// error for `perf record -k CLOCK_MONOTONIC` and `perf report --time`.
//   program_load <program dir> <program file> [--open|--start|--again] [--views]
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Application.h"
#include "ConsoleOnScreen.h"
#include "ConsoleWindows.h"
#include "Files.h"
#include "QtPlatform.h"
#include "RunMDI.h"
#include "ScriptedDialogs.h"

using console_on_screen::BringUpAndConnect;
using console_on_screen::LayOutOnTheWholeScreen;
using console_on_screen::OpenToolPathViews;
using console_on_screen::PumpFor;
using console_on_screen::PumpUntil;
using Clock = std::chrono::steady_clock;

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "program_load: %s\n", why.c_str());
    return 1;
}

double ElapsedMs(Clock::time_point start, Clock::time_point end = Clock::now()) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(key));
    }
    return 0;
}

int CountLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    int lines = 0;
    std::string line;
    while (std::getline(in, line)) ++lines;
    return lines;
}

TMenuItem* FindItem(TMenuItem& menu, const std::string& caption, const std::string& itemCaption) {
    for (int i = 0; i < menu.Count(); ++i) {
        if (menu.Item(i).Caption() != caption) continue;
        for (int k = 0; k < menu.Item(i).Count(); ++k) {
            if (menu.Item(i).Item(k).Caption() == itemCaption) return &menu.Item(i).Item(k);
        }
    }
    return nullptr;
}

// The program view shows the whole program: every row in its model, the
// scroll range over all of them (laid out, not a first batch), a paint since.
class ProgramViewWatch : public QObject {
public:
    ProgramViewWatch(QListView& view, int rows) : view_(view), rows_(rows) {
        view_.viewport()->installEventFilter(this);
        QObject::connect(view_.model(), &QAbstractItemModel::modelReset, this, [this] { refreshed_ = true; });
    }
    // From now on: the view must take in the loaded program before it counts.
    void Arm() { refreshed_ = paintedWhole_ = false; }
    bool Shown() const { return paintedWhole_; }
    Clock::time_point ShownAt() const { return shownAt_; }

    // One row per step of the scroll bar: the range and the page make the
    // rows laid out.
    bool LaidOutWhole() const {
        const QScrollBar& bar = *view_.verticalScrollBar();
        const bool allFit = bar.maximum() == 0 && rows_ <= bar.pageStep();
        return view_.model()->rowCount() == rows_ && (allFit || bar.maximum() + bar.pageStep() == rows_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && refreshed_ && !paintedWhole_ && LaidOutWhole()) {
            paintedWhole_ = true;
            shownAt_ = Clock::now();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListView& view_;
    int rows_;
    bool refreshed_ = false;
    bool paintedWhole_ = false;
    Clock::time_point shownAt_;
};

// The longest gap between the ticks of a 10 ms timer: how long the window
// thread went without handling its events.
class StallMeter {
public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        last_ = Clock::now();
        timer_.start(10);
    }
    // The gap up to now counts too.
    double StopAndTakeLongestMs() {
        Tick();
        timer_.stop();
        return longestMs_;
    }

private:
    void Tick() {
        const Clock::time_point now = Clock::now();
        longestMs_ = std::max(longestMs_, ElapsedMs(last_, now));
        last_ = now;
    }
    QTimer timer_;
    Clock::time_point last_;
    double longestMs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: program_load <program dir> <program file> [--open|--start|--again] [--views]");
    const std::string dir = std::string(argv[1]) + "/";
    const std::string program = argv[2];
    bool atStart = false, again = false, views = false;
    for (int i = 3; i < argc; ++i) {
        atStart = atStart || std::string(argv[i]) == "--start";
        again = again || std::string(argv[i]) == "--again";
        views = views || std::string(argv[i]) == "--views";
    }
    const int lines = CountLines(program);
    QtPlatform platform(argc, argv);
    SetProgramDirectoryForTesting(dir);
    Application().SetTitle("Tavrel MC");
    ConsoleWindows windows;
    TControl_Unit& console = windows.Console();
    LayOutOnTheWholeScreen(console);
    ProgramViewWatch shown(*View(console.Program_list), lines);
    ScriptedDialogs dialogs;
    Clock::time_point start, handlerEnd;
    std::string why;
    std::unique_ptr<StallMeter> stalls;
    if (atStart) {
        // Without a window manager the first show activates the window.
        shown.Arm();
        stalls = std::make_unique<StallMeter>();
        start = Clock::now();
        console.Show();
        if (!console.Activation.Done()) console.Activate();
        handlerEnd = Clock::now();
    } else {
        if (!BringUpAndConnect(console, why)) return Fail(why);
        if (views) OpenToolPathViews();
        TMenuItem* open = FindItem(console.MainMenu1, "File", "Open");
        if (!open) return Fail("no File/Open in the main menu");
        if (again) {
            std::ofstream(dir + "longer.nc", std::ios::binary)
                << std::ifstream(program, std::ios::binary).rdbuf() << "M30\r\n";
            dialogs.fileAnswers.push_back(dir + "longer.nc");
            open->Click();
        }
        PumpFor(1000);
        dialogs.fileAnswers.push_back(program);
        shown.Arm();
        stalls = std::make_unique<StallMeter>();
        start = Clock::now();
        open->Click();
        handlerEnd = Clock::now();
    }
    const auto readyToRun = [&] {
        return shown.Shown() && console.Program_list.Lines().Count() == lines && !console.Run.ProgramRunning() &&
               console.PortOpen();
    };
    if (!PumpUntil(readyToRun, 30000)) return Fail("the program was not shown whole within 30 s");
    const double shownMs = ElapsedMs(start, shown.ShownAt());
    const double readyMs = ElapsedMs(start, std::max(shown.ShownAt(), handlerEnd));
    if (std::getenv("PROGRAM_LOAD_SPAN"))
        std::fprintf(stderr, "load span %.6f,%.6f\n", std::chrono::duration<double>(start.time_since_epoch()).count(),
                     std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    const double longestStallMs = stalls->StopAndTakeLongestMs();
    stalls.reset();
    const long peakAfterLoadKb = StatusKb("VmHWM:");

    if (atStart && !BringUpAndConnect(console, why)) return Fail(why);
    const Clock::time_point run = Clock::now();
    console.Run_button.Click();
    if (!PumpUntil([&] { return console.Run.MoveActive() && console.Run.ProgramLine() >= 1; }, 5000))
        return Fail("RUN did not start the first block: " + console.Edit1.Text());
    const double firstBlockMs = ElapsedMs(run);
    console.ResetMachine();
    const char* road = atStart ? "start-up" : again ? "File/Open again" : "File/Open";
    std::printf("%s%s: %d lines, ready to run %.0f ms after the load began (its handler %.0f ms, shown whole %.0f ms), "
                "longest stall %.0f ms, peak resident %.0f MB (after RUN %.0f MB); RUN to first block %.0f ms\n",
                road, views ? " with views" : "", lines, readyMs, ElapsedMs(start, handlerEnd), shownMs,
                longestStallMs, peakAfterLoadKb / 1024.0, StatusKb("VmHWM:") / 1024.0, firstBlockMs);
    return 0;
}
