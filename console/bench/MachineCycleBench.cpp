// One machine cycle of the real console against the simulated controller on
// a pseudo-terminal, connected, with the plot and isometric windows open.
// The console's own time is the cycle's time less the status exchange it
// contains, measured alone just before it; its own CPU time is the window
// thread's CPU time in the cycle (the system calls of its frames included,
// the waits for the answers not).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "Application.h"
#include "ConsoleWindows.h"
#include "ControllerModel.h"
#include "Files.h"
#include "PtyEndpoint.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "WindowThread.h"

namespace {

struct Bench {
    Bench() {
        MarkWindowThread();
        SetProgramDirectoryForTesting(dir.File(""));
        dir.Write("sample.nc", "M30\r\n");
        dir.Write("Tavrel_Parameters.ini",
                  "[Parameter]\r\nProgram_Name=" + dir.File("sample.nc") + "\r\nComPort=1\r\n");
        endpoint = std::make_unique<sim::PtyEndpoint>(model, sim::EndpointOptions{dir.File(""), 1, false});
        std::string error;
        endpoint->Start(error);
        windows = std::make_unique<ConsoleWindows>();
        TControl_Unit& console = windows->Console();
        console.Activate();
        console.BConnect.Click();
        VGraphicsXYZ->Show();
        VIsometric->Show();
        console.Pendant.Tick();  // the display refresh is part of the measured work
    }
    ~Bench() {
        windows.reset();
        endpoint.reset();
        SetProgramDirectoryForTesting("");
    }

    TempDirectory dir;
    ScriptedDialogs dialogs;
    sim::ControllerModel model;
    std::unique_ptr<sim::PtyEndpoint> endpoint;
    std::unique_ptr<ConsoleWindows> windows;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void BM_MachineCycleWithAnswer(benchmark::State& state) {
    TControl_Unit& c = Shared().windows->Console();
    for (auto _ : state) c.MachineCycle();
}
BENCHMARK(BM_MachineCycleWithAnswer);

void BM_MachineCycleOwnTime(benchmark::State& state) {
    TControl_Unit& c = Shared().windows->Console();
    AxisExchangeState& exchange = c.ExchangeState();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        c.Link.ExchangeAxisStatus(MachineCycleSubcommand, exchange);
        const auto t1 = Clock::now();
        c.Pendant.Tick();
        c.MachineCycle();
        const auto t2 = Clock::now();
        const double own = std::chrono::duration<double>((t2 - t1) - (t1 - t0)).count();
        state.SetIterationTime(own > 0 ? own : 0);
    }
}
BENCHMARK(BM_MachineCycleOwnTime)->UseManualTime();

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_MachineCycleOwnCpuTime(benchmark::State& state) {
    TControl_Unit& c = Shared().windows->Console();
    for (auto _ : state) {
        c.Pendant.Tick();
        const double t0 = ThreadCpuSeconds();
        c.MachineCycle();
        state.SetIterationTime(ThreadCpuSeconds() - t0);
    }
}
BENCHMARK(BM_MachineCycleOwnCpuTime)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
