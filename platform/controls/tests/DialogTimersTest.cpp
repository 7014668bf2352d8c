// The dialog machinery on the timer scheduler: the keep-alive ticks inside
// open dialogs and modal windows only, and a message held back opens from a
// tick of its own once a dialog stops nothing.
#include <gtest/gtest.h>

#include <string>

#include "Form.h"
#include "ManualTimerScheduler.h"
#include "ModalKeepAlive.h"
#include "ScriptedDialogs.h"
#include "Timer.h"

namespace {

class DialogTimersFixture : public ::testing::Test {
protected:
    void SetUp() override { SetTimerScheduler(&clock); }
    void TearDown() override {
        SetModalKeepAlive({});
        SetModalLoopBackend(nullptr);
        SetTimerScheduler(nullptr);
    }

    ManualTimerScheduler clock;
    ScriptedDialogs dialogs;
};

// Each dialog lets 50 ms pass while open; the modal window 20 ms.
TEST_F(DialogTimersFixture, TheKeepAliveTicksEveryIntervalInsideOpenDialogsOnly) {
    int calls = 0;
    SetModalKeepAlive({5, [&] { ++calls; }, {}});
    clock.AdvanceMs(50);
    EXPECT_EQ(calls, 0);
    dialogs.whileOpen = [&] { clock.AdvanceMs(50); };
    Dialogs().MessageDlg("Save?", MsgType::Confirmation, mbYes | mbNo);
    EXPECT_EQ(calls, 10);
    clock.AdvanceMs(50);
    EXPECT_EQ(calls, 10);
    TForm window("Vparameters");
    SetModalLoopBackend([&](TForm& form) {
        clock.AdvanceMs(20);
        form.SetModalResult(ModalResult::OK);
    });
    EXPECT_EQ(window.ShowModal(), ModalResult::OK);
    EXPECT_EQ(calls, 14);
    clock.AdvanceMs(50);
    EXPECT_EQ(calls, 14);
    EXPECT_EQ(clock.RunningCount(), 0);
}

TEST_F(DialogTimersFixture, AHeldBackMessageOpensOnceADialogStopsNothing) {
    bool dialogWouldStop = true;
    SetModalKeepAlive({0, {}, [&] { return !dialogWouldStop; }});
    EXPECT_EQ(Dialogs().MessageDlg("Tool?", MsgType::Information, mbOK), ModalResult::OK);
    clock.AdvanceMs(50);
    EXPECT_TRUE(dialogs.shown.empty());
    dialogWouldStop = false;
    clock.AdvanceMs(5);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Tool?");
    EXPECT_EQ(clock.RunningCount(), 0);  // nothing left to look for
}

// Whoever switched a timer off can tell whether someone else did too, even
// while it was already off.
TEST(TimerSwitchOffs, EverySwitchOffCountsAlsoOfATimerAlreadyOff) {
    TTimer timer;
    timer.SetEnabled(false);
    const unsigned long long own = timer.SwitchOffCount();
    timer.SetEnabled(false);
    EXPECT_EQ(timer.SwitchOffCount(), own + 1);
    timer.SetEnabled(true);
    EXPECT_EQ(timer.SwitchOffCount(), own + 1);
}

}  // namespace
