#include <gtest/gtest.h>

#include <ctime>

#include <atomic>
#include <chrono>
#include <thread>

#include "EventLoop.h"
#include "QtTestSupport.h"
#include "Timer.h"
#include "WindowThread.h"

namespace {

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST(QtEventLoop, TimersTickOnTheQtLoop) {
    TTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(15);
    int ticks = 0;
    timer.OnTimer = [&](TComponent&) { ++ticks; };
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    const int stopped = ticks;
    for (int i = 0; i < 5; ++i) WaitForEvents(20);
    EXPECT_EQ(ticks, stopped);
}

TEST(QtEventLoop, IntervalZeroNeverTicksOnTheQtLoop) {
    TTimer timer;
    timer.SetInterval(0);
    int ticks = 0;
    timer.OnTimer = [&](TComponent&) { ++ticks; };
    for (int i = 0; i < 5; ++i) WaitForEvents(20);
    EXPECT_EQ(ticks, 0);
}

TEST(QtEventLoop, WaitForEventsSleepsInsteadOfSpinning) {
    // Bounds are loose on purpose: the point is that the wait blocks.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    for (int i = 0; i < 10; ++i) WaitForEvents(20);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs = ProcessCpuMs() - cpuStart;
    EXPECT_GE(wallMs, 100.0);
    EXPECT_LT(wallMs, 5000.0);
    EXPECT_LT(cpuMs, wallMs / 2);
}

TEST(QtEventLoop, HandOverFromABackgroundThreadRunsWhileTheWindowThreadWaits) {
    std::atomic<bool> abandon{false};
    int ranOnWindowThread = 0;
    std::thread worker([&] {
        SynchronizeWithWindowThread([&] { ranOnWindowThread = OnWindowThread() ? 1 : -1; }, abandon);
    });
    const auto start = std::chrono::steady_clock::now();
    // One long wait: the hand-over's wake-up must end it early.
    while (ranOnWindowThread == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) WaitForEvents(2000);
    abandon = true;
    AbandonHandOvers();
    worker.join();
    EXPECT_EQ(ranOnWindowThread, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
}

}  // namespace
