// Closing the main window ends the program, in either edition, while the
// plot, isometric and interpreter windows are open: the console runs in a
// process of its own on the X display, as its program entry runs it, against
// the simulated controller in this process; the main window is closed as a
// window manager closes it (WM_DELETE_WINDOW), and the process must end
// within a bound, by the edition's close road: the program name written into
// the parameter file, the earlier edition's disconnect on the line, and no
// frame once the program has gone.
//
// Runs under xvfb-run (CTest does so where it is installed); without an X
// display every test is skipped.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Application.h"
#include "ConsoleProgram.h"
#include "ConsoleWindows.h"
#include "ControllerBits.h"
#include "ControllerModel.h"
#include "Files.h"
#include "KolvarEdition.h"
#include "KolvarMainWindowLayout.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "PtyEndpoint.h"
#include "QtPlatform.h"
#include "TempDirectory.h"
#include "Views.h"
#include "XWindows.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;
using xwindows::WindowId;

constexpr int kBoundMs = 30000;

// One edition's program entry, as its main() runs it, and what its close
// leaves on the line.
struct Edition {
    const char* name;
    const ConsoleEdition& (*edition)();
    QWidget* (*layOut)(TControl_Unit&);
    const char* title;  // what the program entry names the application; empty: none
    const char* parameterFile;
    // The outputs on the line once the program has gone, after it ran with
    // the servos and the coolant on.
    uint8_t outputsLeft;
};

const ConsoleEdition& Current() { return CurrentConsoleEdition(); }
const ConsoleEdition& Kolvar() { return TheKolvarEdition(); }

// The operator in the console's process: once the console is up, connects,
// switches the coolant on and opens the plot, isometric and interpreter
// windows from the Window menu; then tells the test the X windows
// of the main window and of those three.
class Operator {
public:
    Operator(TControl_Unit& console, int reportFd) : c_(console), reportFd_(reportFd) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(10);
    }

private:
    TMenuItem& WindowMenuItem(const std::string& caption) {
        TMenuItem* window = nullptr;
        for (int n = 0; n < c_.MainMenu1.Count(); ++n)
            if (c_.MainMenu1.Item(n).Caption() == "Window") window = &c_.MainMenu1.Item(n);
        for (int n = 0; window && n < window->Count(); ++n)
            if (window->Item(n).Caption() == caption) return window->Item(n);
        std::fprintf(stderr, "no item %s in the Window menu\n", caption.c_str());
        ::_exit(91);
    }

    void Step() {
        if (!opened_) {
            // The start-up's Reset over, as an operator sees it: the buttons back.
            if (!c_.Activated || !c_.ServicePermitted || c_.ResetDepth > 0 || !c_.PortOpen()) return;
            opened_ = true;  // before the nested waits of the connect, in which this timer goes on
            c_.ConnectMachine();
            c_.CoolantOn();
            for (const char* item : {"Graphics XYZ", "Isometric Graph", "RunMDI"}) WindowMenuItem(item).Click();
            return;
        }
        const std::vector<TForm*> windows = {&c_, VGraphicsXYZ, VIsometric, VRunMDI};
        std::string report;
        for (TForm* form : windows) {
            QWidget* view = View(*form);
            if (!view->isVisible()) return;
            report += std::to_string(view->winId()) + " ";
        }
        report += "\n";
        [[maybe_unused]] const ssize_t written = ::write(reportFd_, report.data(), report.size());
        timer_.stop();
    }

    TControl_Unit& c_;
    int reportFd_;
    QTimer timer_;
    bool opened_ = false;
};

// The console's process: waits for the simulator, then runs the program as
// its entry does and ends with its exit code.
[[noreturn]] void RunTheProgram(const Edition& e, const std::string& dir, int goFd, int reportFd) {
    char go = 0;
    if (::read(goFd, &go, 1) != 1) ::_exit(90);
    SetProgramDirectoryForTesting(dir);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int code = 0;
    {
        int argc = 1;
        char name[] = "console";
        char* argv[] = {name, nullptr};
        QtPlatform platform(argc, argv);
        if (*e.title) Application().SetTitle(e.title);
        ConsoleWindows windows(e.edition());
        QWidget* main = e.layOut(windows.Console());
        Operator theOperator(windows.Console(), reportFd);
        code = RunConsole(windows, *main);
    }
    ::_exit(code);
}

// Waits for the process to end, within `ms` (through a process descriptor,
// Linux 5.3 and later); its wait status in `status`.
bool EndsWithin(pid_t pid, int ms, int& status) {
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0) return false;
    pollfd ready{pidFd, POLLIN, 0};
    const bool ended = ::poll(&ready, 1, ms) == 1;
    ::close(pidFd);
    return ended && ::waitpid(pid, &status, 0) == pid;
}

// A line from the descriptor, within `ms`.
bool ReadLine(int fd, int ms, std::string& line) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    line.clear();
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line.push_back(c);
    }
}

// Polls `done` until it holds or `ms` have passed.
bool Within(int ms, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        ::usleep(2000);
    }
    return true;
}

std::string ProgramNameIn(const std::string& file) {
    std::string text;
    ReadWholeFile(file, text);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("Program_Name=", 0) == 0) return line.substr(13);
    }
    return "(none)";
}

class ClosingTheMainWindow : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        if (!x.Ready()) GTEST_SKIP() << x.Why();
    }
    void TearDown() override {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    void WriteParameterFile() {
        dir.Write("sample.nc", "G00 X10 Y10\r\nM30\r\n");
        std::string text = "[Parameter]\r\nProgram_Name=" + dir.File("sample.nc") + "\r\nComPort=1\r\n";
        const char* letters[] = {"X", "Y", "Z", "A"};
        for (int n = 0; n < 4; ++n) text += "[Axis_" + std::to_string(n) + "]\r\nLetter_Ident=" + letters[n] + "\r\n";
        dir.Write(GetParam().parameterFile, text);
    }

    // The console's process started, the simulator serving it, and the
    // four windows on the screen; their X windows in `windows`.
    void StartTheProgram() {
        int go[2], report[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(report), 0);
        // Before this process starts any thread: the child is the program.
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunTheProgram(GetParam(), dir.Path(), go[0], report[1]);
        ::close(go[0]);
        ::close(report[1]);
        model.SetTimeMode(sim::TimeMode::Deterministic);
        endpoint = std::make_unique<sim::PtyEndpoint>(model, sim::EndpointOptions{dir.Path(), 1, false});
        std::string error;
        ASSERT_TRUE(endpoint->Start(error)) << error;
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        ::close(go[1]);
        std::string ids;
        ASSERT_TRUE(ReadLine(report[0], kBoundMs, ids)) << "the console did not open its windows";
        ::close(report[0]);
        std::istringstream in(ids);
        for (WindowId id = 0; in >> id;) windows.push_back(id);
        ASSERT_EQ(windows.size(), 4u) << ids;
        ASSERT_TRUE(Within(kBoundMs, [&] {
            for (WindowId w : windows)
                if (!x.Viewable(w)) return false;
            return true;
        })) << "the windows are not on the screen";
    }

    xwindows::XServer x;
    TempDirectory dir;
    sim::ControllerModel model;
    std::unique_ptr<sim::PtyEndpoint> endpoint;
    pid_t child = -1;
    std::vector<WindowId> windows;  // main, plot, isometric, interpreter
};

TEST_P(ClosingTheMainWindow, EndsTheProgramWithThePlotIsometricAndInterpreterWindowsOpen) {
    using namespace OutputBit;
    WriteParameterFile();
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    ASSERT_TRUE(Within(kBoundMs, [&] { return model.Outputs() == (ServoEnable | Coolant); }))
        << "the console did not connect and switch the coolant on";
    // Changed behind the console's back: the close writes its own name back.
    const std::string file = dir.File(GetParam().parameterFile);
    const std::string written = dir.Read(GetParam().parameterFile);
    const std::string ownName = ProgramNameIn(file);
    dir.Write(GetParam().parameterFile, written.substr(0, written.find("Program_Name=")) + "Program_Name=elsewhere.nc" +
                                            written.substr(written.find("\r\n", written.find("Program_Name="))));
    ASSERT_EQ(ProgramNameIn(file), "elsewhere.nc");

    x.SendClose(windows[0]);
    int status = 0;
    ASSERT_TRUE(EndsWithin(child, kBoundMs, status)) << "the program goes on after its main window was closed";
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(ProgramNameIn(file), ownName);
    EXPECT_EQ(model.Outputs(), GetParam().outputsLeft);
    // Whatever the program wrote before it ended is served; nothing follows.
    const int64_t exchanges = model.StatusExchanges();
    endpoint->Stop();
    EXPECT_EQ(model.StatusExchanges(), exchanges);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ClosingTheMainWindow,
    ::testing::Values(
        // Its close writes the name and waits; the outputs stay as they were.
        Edition{"TavrelMC", Current, LayOutMainWindow, "Tavrel MC", "Tavrel_Parameters.ini",
                OutputBit::ServoEnable | OutputBit::Coolant},
        // Its close writes the name and disconnects: every output off.
        Edition{"Kolvar", Kolvar, LayOutKolvarMainWindow, "", "Mirenta.ini", 0}),
    CaseName{});

}  // namespace
