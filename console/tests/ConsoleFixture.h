#pragma once
// The real console windows in a temporary program directory, without a
// display: timers tick only when a test advances them, dialogs are scripted,
// and waits may run one scripted action as if an operator acted meanwhile.
// The console's clock is the test's: it moves when the test advances the
// timers and when the console waits, so a wait takes no real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Application.h"
#include "ConsoleWindows.h"
#include "EventLoop.h"
#include "Files.h"
#include "ManualTimerScheduler.h"
#include "MonotonicClock.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"
#include "WindowThread.h"

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() {
        MarkWindowThread();
        SetTimerScheduler(&timers);
        SetMonotonicClock([this] { return ClockNow(); });
        SetProgramDirectoryForTesting(dir.File(""));
        SetEventLoopBackend({[] {}, [this](int ms) { WaitAndAct(ms); }});
    }
    ~ConsoleFixture() override {
        windows.reset();
        SetEventLoopBackend({});
        SetMonotonicClock({});
        SetTimerScheduler(nullptr);
        SetProgramDirectoryForTesting("");
        Application().Reset();
    }

    // A parameter file with four metric axes X, Y, Z, A and no port, plus
    // the given lines appended to [Parameter] and [Axis_0].
    void WriteParameters(const std::string& general = {}, const std::string& axisX = {}) {
        dir.Write("sample.nc", "G00 X0 Y0\r\nM30\r\n");
        std::string text = "[Parameter]\r\nProgram_Name=" + dir.File("sample.nc") + "\r\nComPort=0\r\n" + general;
        const char* letters[] = {"X", "Y", "Z", "A"};
        for (int n = 0; n < 4; ++n) {
            text += "[Axis_" + std::to_string(n) + "]\r\nLetter_Ident=" + letters[n] + "\r\n";
            if (n == 0) text += axisX;
        }
        dir.Write(parameterFileName, text);
    }

    // Program entry and first activation, as the message loop would run them.
    TControl_Unit& Start(const ConsoleEdition& edition = CurrentConsoleEdition()) {
        windows = std::make_unique<ConsoleWindows>(edition);
        windows->Console().Activate();
        return windows->Console();
    }

    // The next wait on the event loop runs this once, as a nested handler.
    void DuringNextWait(std::function<void()> action) { pending = std::move(action); }

    // The console's clock: the timers' time plus what the waits took and
    // what the test moved it by.
    MonotonicTime ClockNow() const {
        return MonotonicTime{} + std::chrono::milliseconds(timers.NowMs() + clockAheadMs);
    }
    // Moves the console's clock without ticking the timers.
    void AdvanceClockMs(long long ms) { clockAheadMs += ms; }

    TempDirectory dir;
    // What WriteParameters writes: the parameter file of the edition started.
    std::string parameterFileName = "Tavrel_Parameters.ini";
    ManualTimerScheduler timers;
    ScriptedDialogs dialogs;
    std::unique_ptr<ConsoleWindows> windows;

private:
    // A wait lasts its whole time on the console's clock, at once. Work that
    // runs beside the window thread (a big file read) gets the processor
    // meanwhile.
    void WaitAndAct(int ms) {
        if (pending) {
            auto action = std::move(pending);
            pending = nullptr;
            action();
        }
        clockAheadMs += ms;
        std::this_thread::yield();
    }

    std::function<void()> pending;
    long long clockAheadMs = 0;
};
