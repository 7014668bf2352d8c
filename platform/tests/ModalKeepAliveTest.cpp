// The keep-alive under open dialogs: ticks only while one is open, from the
// innermost one, never inside its own call for the same dialog, and a call
// of its own for a dialog opened inside that call.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorBoundary.h"
#include "ModalKeepAlive.h"
#include "ScriptedDialogs.h"

namespace {

class KeepAliveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorListSink([this](const std::string& text) { errorList.push_back(text); });
        SetModalKeepAliveTicker({[this](int everyMs, std::function<void()> tick) {
                                     starts.push_back(everyMs);
                                     ticks[++lastHandle] = std::move(tick);
                                     return lastHandle;
                                 },
                                 [this](long long handle) { ticks.erase(handle); }});
    }
    void TearDown() override {
        SetModalKeepAlive({});
        SetModalKeepAliveTicker({});
        SetErrorListSink(nullptr);
    }

    // Installs a keep-alive that notes the dialogs open at each call and
    // then runs `inside`, standing for what the call does in its own loop.
    void KeepAlive(std::function<void()> inside = {}) {
        SetModalKeepAlive({5, [this, inside] {
                               calls.push_back(OpenModalDialogs());
                               if (inside) inside();
                           },
                           {}});
    }

    // A tick of the dialog opened `nth` (1: the first still ticking).
    void Tick(size_t nth) {
        if (ticks.size() < nth) return;
        auto it = ticks.begin();
        std::advance(it, nth - 1);
        const std::function<void()> tick = it->second;
        tick();
    }

    ScriptedDialogs dialogs;
    std::vector<int> starts;
    std::map<long long, std::function<void()>> ticks;  // running ticks by handle
    long long lastHandle = 0;
    std::vector<int> calls;
    std::vector<std::string> errorList;
};

TEST_F(KeepAliveFixture, TicksOnlyWhileADialogIsOpenFromTheInnermostOne) {
    KeepAlive();
    EXPECT_TRUE(ticks.empty());
    {
        const ModalDialogOpen outer;
        EXPECT_EQ(starts, std::vector<int>{5});
        {
            const ModalDialogOpen inner;  // a tick of its own
            EXPECT_EQ(ticks.size(), 2u);
            Tick(1);
            EXPECT_TRUE(calls.empty());  // the outer dialog is not the innermost
            Tick(2);
            EXPECT_EQ(calls, std::vector<int>{2});
        }
        EXPECT_EQ(ticks.size(), 1u);
        Tick(1);
        EXPECT_EQ(calls, (std::vector<int>{2, 1}));
        SetModalKeepAlive({});  // removed while open: the ticks stop
        EXPECT_TRUE(ticks.empty());
    }
    EXPECT_EQ(OpenModalDialogs(), 0);
    EXPECT_TRUE(DialogStopsNothing());  // without a keep-alive nothing is stopped
}

// The call's own nested loop brings further ticks of its dialog: they do
// nothing, so the calls never nest without end. A dialog opened inside the
// call gets calls of its own, and none once it has closed.
TEST_F(KeepAliveFixture, NeverRunsInsideItselfForTheSameDialog) {
    KeepAlive([this] {
        Tick(1);
        if (calls.size() > 1) {
            Tick(2);
            return;
        }
        {
            const ModalDialogOpen openedInside;
            Tick(2);
        }
        Tick(1);
    });
    {
        const ModalDialogOpen dialog;
        Tick(1);
        Tick(1);
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(KeepAliveFixture, AFailingCallEndsInTheErrorBoundaryAndTheNextTickCallsAgain) {
    SetModalKeepAlive({5, [this] {
                           calls.push_back(OpenModalDialogs());
                           throw std::runtime_error("cycle failed");
                       },
                       {}});
    const ModalDialogOpen dialog;
    Tick(1);
    Tick(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, "cycle failed");
}

// Every dialog of the service counts as open while it runs; a beep does not.
TEST_F(KeepAliveFixture, EveryDialogOfTheServiceCountsAsOpen) {
    std::vector<int> openWhileShown;
    dialogs.whileOpen = [&] { openWhileShown.push_back(OpenModalDialogs()); };
    std::string text;
    Dialogs().MessageDlg("Save?", MsgType::Confirmation, mbYes | mbNo);
    Dialogs().MessageDlg("Note", MsgType::Information, mbOK);
    Dialogs().ShowMessage("Plain");
    Dialogs().OpenFile({"Open", "", ""}, text);
    Dialogs().SaveFile({"Save", "", ""}, text);
    Dialogs().InputQuery("Password", "Enter", true, text);
    Dialogs().Beep();
    EXPECT_EQ(openWhileShown, (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(OpenModalDialogs(), 0);
    EXPECT_TRUE(starts.empty());  // no keep-alive installed: nothing to tick
}

}  // namespace
