#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ErrorBoundary.h"
#include "ManualTimerScheduler.h"
#include "ScriptedDialogs.h"
#include "Timer.h"

namespace {

class TimerFixture : public ::testing::Test {
protected:
    void SetUp() override { SetTimerScheduler(&clock); }
    void TearDown() override { SetTimerScheduler(nullptr); }

    TTimer& Counting(int intervalMs) {
        timer.SetEnabled(false);
        timer.SetInterval(intervalMs);
        timer.OnTimer = [this](TComponent&) { ++ticks; };
        return timer;
    }

    ManualTimerScheduler clock;
    TTimer timer;
    int ticks = 0;
};

TEST_F(TimerFixture, TicksEveryIntervalWhileEnabled) {
    Counting(15).SetEnabled(true);
    clock.AdvanceMs(100);
    EXPECT_EQ(ticks, 6);
    timer.SetEnabled(false);
    clock.AdvanceMs(100);
    EXPECT_EQ(ticks, 6);
}

TEST_F(TimerFixture, IntervalZeroNeverFires) {
    Counting(0).SetEnabled(true);
    clock.AdvanceMs(10000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clock.RunningCount(), 0);
    timer.SetInterval(50);  // a real interval starts it
    clock.AdvanceMs(50);
    EXPECT_EQ(ticks, 1);
    timer.SetInterval(0);
    clock.AdvanceMs(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerFixture, EnablingARunningTimerAgainDoesNotRestartIt) {
    Counting(100).SetEnabled(true);
    clock.AdvanceMs(90);
    timer.SetEnabled(true);
    clock.AdvanceMs(10);
    EXPECT_EQ(ticks, 1);  // due at 100 as first started, not at 190
}

TEST_F(TimerFixture, SwitchingOffAndOnOrChangingTheIntervalRestarts) {
    Counting(100).SetEnabled(true);
    clock.AdvanceMs(90);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    clock.AdvanceMs(90);
    EXPECT_EQ(ticks, 0);
    clock.AdvanceMs(10);
    EXPECT_EQ(ticks, 1);
    clock.AdvanceMs(50);
    timer.SetInterval(100);  // same interval: keeps running
    clock.AdvanceMs(50);
    EXPECT_EQ(ticks, 2);
    clock.AdvanceMs(50);
    timer.SetInterval(15);
    clock.AdvanceMs(14);
    EXPECT_EQ(ticks, 2);
    clock.AdvanceMs(1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerFixture, HandlerThatSwitchesItsTimerOffAndOnKeepsTicking) {
    // The update timer's pattern: off, one cycle, on again.
    timer.SetEnabled(false);
    timer.SetInterval(15);
    timer.OnTimer = [this](TComponent&) {
        timer.SetEnabled(false);
        ++ticks;
        timer.SetEnabled(true);
    };
    timer.SetEnabled(true);
    clock.AdvanceMs(150);
    EXPECT_EQ(ticks, 10);
}

TEST_F(TimerFixture, FailingHandlerDoesNotStopTheTimer) {
    ScriptedDialogs dialogs;
    Counting(10);
    timer.OnTimer = [this](TComponent&) {
        ++ticks;
        throw std::runtime_error("tick failed");
    };
    timer.SetEnabled(true);
    clock.AdvanceMs(30);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerFixture, TickIsNotReenteredFromItsOwnHandler) {
    Counting(10);
    int depth = 0;
    int deepest = 0;
    timer.OnTimer = [&](TComponent&) {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks == 1) clock.AdvanceMs(50);  // a handler that waits on the loop
        --depth;
    };
    timer.SetEnabled(true);
    clock.AdvanceMs(10);
    EXPECT_EQ(deepest, 1);
}

// A box that counts the timer's ticks while it is open: its nested loop
// lets 50 ms pass.
class BoxThatWaits : public ScriptedDialogs {
public:
    BoxThatWaits(ManualTimerScheduler& clock, const int& ticks) : clock_(clock), ticks_(ticks) {}
    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override {
        ticksAtOpening = ticks_;
        clock_.AdvanceMs(50);
        ticksWhileOpen = ticks_ - ticksAtOpening;
        return ScriptedDialogs::MessageDlg(text, type, buttons);
    }
    int ticksAtOpening = -1;
    int ticksWhileOpen = -1;

private:
    ManualTimerScheduler& clock_;
    const int& ticks_;
};

// A timer whose handler runs a machine cycle, failing in its first one: the
// box opens only once that tick is over, and the timer keeps ticking (the
// cycle keeps running) while the box is open.
TEST_F(TimerFixture, AnErrorBoxHeldBackInATickOpensAfterItWhileTheTimerTicksOn) {
    BoxThatWaits box(clock, ticks);
    Counting(10);
    timer.OnTimer = [this](TComponent&) {
        const ErrorBoxesHeldBack cycle;
        ++ticks;
        if (ticks == 1) RunGuarded([] { throw std::runtime_error("cycle failed"); });
    };
    timer.SetEnabled(true);
    clock.AdvanceMs(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(box.shown.empty());
    clock.AdvanceMs(10);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "cycle failed");
    EXPECT_GE(box.ticksWhileOpen, 4);
}

// The machine cycle's pattern at 1 ms: off, a cycle that waits 6 ms on the
// loop for a slow answer (ticks due meanwhile run inside it), on again. The
// box held back in the first cycle opens right after it, not when a tick
// happens to fall between two cycles, and the cycles run on under it.
TEST_F(TimerFixture, AnErrorBoxHeldBackByCyclesLongerThanTheirIntervalOpensAfterTheFirst) {
    BoxThatWaits box(clock, ticks);
    timer.SetInterval(1);
    timer.OnTimer = [this](TComponent&) {
        timer.SetEnabled(false);
        {
            const ErrorBoxesHeldBack cycle;
            ++ticks;
            if (ticks == 1) RunGuarded([] { throw std::runtime_error("cycle failed"); });
            clock.AdvanceMs(6);
        }
        timer.SetEnabled(true);
    };
    timer.SetEnabled(true);
    clock.AdvanceMs(8);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.ticksAtOpening, 1);
    EXPECT_EQ(box.shown[0].text, "cycle failed");
    EXPECT_GE(box.ticksWhileOpen, 5);
}

TEST(TimerLifetime, DestroyedTimerStopsAndSchedulerGoneIsHarmless) {
    auto clock = std::make_unique<ManualTimerScheduler>();
    SetTimerScheduler(clock.get());
    int ticks = 0;
    {
        TTimer timer;
        timer.SetInterval(10);
        timer.OnTimer = [&](TComponent&) { ++ticks; };
        clock->AdvanceMs(10);
    }
    clock->AdvanceMs(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock->RunningCount(), 0);

    TTimer outlives;
    outlives.SetInterval(10);
    SetTimerScheduler(nullptr);
    clock.reset();
    outlives.SetEnabled(false);  // must not touch the scheduler that is gone
    outlives.SetEnabled(true);   // no scheduler: keeps its state, never ticks
    EXPECT_TRUE(outlives.Enabled());
}

}  // namespace
