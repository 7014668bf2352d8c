#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QTimer>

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

// A marker for "nothing happened": runs the loop until a timer of
// `intervalMs`, started now, has ticked three times. Qt runs its timers in
// the order in which they fall due, so a timer of that interval that had
// been left running would have ticked meanwhile, however slow the machine.
void RunUntilAMarkerTimerTicked(int intervalMs) {
    TTimer marker;
    marker.SetEnabled(false);
    marker.SetInterval(intervalMs);
    int ticks = 0;
    marker.OnTimer = [&](TComponent&) { ++ticks; };
    marker.SetEnabled(true);
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 3; }));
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
    RunUntilAMarkerTimerTicked(15);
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
    RunUntilAMarkerTimerTicked(5);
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
    RunUntilAMarkerTimerTicked(5);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
}

TEST(QtEventLoop, IntervalZeroNeverTicksOnTheQtLoop) {
    TTimer timer;
    timer.SetInterval(0);
    int ticks = 0;
    timer.OnTimer = [&](TComponent&) { ++ticks; };
    RunUntilAMarkerTimerTicked(5);
    EXPECT_EQ(ticks, 0);
}

// Each wait blocks in the event dispatcher until an event (here its own
// wake-up) ends it: a wait that spins on the loop never blocks, one that
// returns at once neither, and one that polls blocks again and again.
TEST(QtEventLoop, WaitForEventsBlocksUntilItsWakeUpInsteadOfSpinning) {
    ProcessMessages();  // whatever earlier work left posted would end the first wait at once
    QObject counter;
    int blocks = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &counter,
                     [&] { ++blocks; });
    constexpr int kWaits = 10;
    for (int i = 0; i < kWaits; ++i) WaitForEvents(20);
    EXPECT_GE(blocks, kWaits);
    EXPECT_LE(blocks, 2 * kWaits);
}

// The wait's own wake-up lies far beyond the watchdog: only the hand-over's
// wake-up can end it before the watchdog does.
TEST(QtEventLoop, HandOverFromABackgroundThreadRunsWhileTheWindowThreadWaits) {
    std::atomic<bool> abandon{false};
    int ranOnWindowThread = 0;
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { watchdogFired = true; });
    watchdog.start(20000);
    std::thread worker([&] {
        SynchronizeWithWindowThread([&] { ranOnWindowThread = OnWindowThread() ? 1 : -1; }, abandon);
    });
    while (ranOnWindowThread == 0 && !watchdogFired) WaitForEvents(60000);
    abandon = true;
    AbandonHandOvers();
    worker.join();
    EXPECT_EQ(ranOnWindowThread, 1);
    EXPECT_FALSE(watchdogFired) << "the hand-over did not wake the wait";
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
