#include <gtest/gtest.h>

#include <ctime>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The update timer switches itself off and on in every tick, and another
// timer may take over the Qt timer a stopped one leaves: each goes on with
// its own handler only, and a timer switched off in its tick stays off.
TEST(QtEventLoop, TimersSwitchedOffAndOnInTheirTicksKeepTheirOwnHandlers) {
    TTimer cycling, stopping, later;
    for (TTimer* t : {&cycling, &stopping, &later}) {
        t->SetEnabled(false);
        t->SetInterval(5);
    }
    int cycles = 0, stops = 0, laters = 0;
    cycling.OnTimer = [&](TComponent&) {
        cycling.SetEnabled(false);
        ++cycles;
        cycling.SetEnabled(true);
    };
    stopping.OnTimer = [&](TComponent&) {
        ++stops;
        stopping.SetEnabled(false);
        later.SetEnabled(true);  // takes the Qt timer just stopped
    };
    later.OnTimer = [&](TComponent&) { ++laters; };
    cycling.SetEnabled(true);
    stopping.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return cycles >= 5 && laters >= 5; }));
    EXPECT_EQ(stops, 1);
    later.SetEnabled(false);
    cycling.SetEnabled(false);
    const int cyclesStopped = cycles, latersStopped = laters;
    for (int i = 0; i < 5; ++i) WaitForEvents(20);
    EXPECT_EQ(cycles, cyclesStopped);
    EXPECT_EQ(laters, latersStopped);
    EXPECT_EQ(stops, 1);
}

// A timer switched off keeps its Qt timer, paused: switched on again it
// ticks at the interval set meanwhile, and while off not at all.
TEST(QtEventLoop, ATimerSwitchedOnAgainTicksAtTheIntervalSetWhileItWasOff) {
    TTimer timer;
    timer.SetInterval(60000);
    int ticks = 0;
    timer.OnTimer = [&](TComponent&) { ++ticks; };
    timer.SetEnabled(false);
    timer.SetInterval(5);
    for (int i = 0; i < 3; ++i) WaitForEvents(20);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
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

// A timer that rides along needs no wake-up of its own: a wait on the loop
// with nothing else to do is not cut short by it, and a tick that fell due
// meanwhile comes once, just before the next tick of another timer, however
// many of its intervals passed.
TEST(QtEventLoop, ATimerThatRidesAlongComesWithAnotherTimersTick) {
    std::vector<char> ticks;
    TTimer riding;
    riding.SetEnabled(false);
    riding.SetInterval(5);
    riding.SetRidesAlong(true);
    riding.OnTimer = [&](TComponent&) { ticks.push_back('R'); };
    riding.SetEnabled(true);
    WaitForEvents(60);  // twelve of its intervals
    EXPECT_TRUE(ticks.empty());

    TTimer other;
    other.SetEnabled(false);
    other.SetInterval(1);
    other.OnTimer = [&](TComponent&) {
        ticks.push_back('O');
        other.SetEnabled(false);
    };
    other.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return !other.Enabled(); }));
    riding.SetEnabled(false);
    EXPECT_EQ(std::string(ticks.begin(), ticks.end()), "RO");
}
