// The keep-alive under open dialogs: ticks only while one is open, never
// inside its own call for the same dialog, and a call of its own for a
// dialog opened inside that call.
#include <gtest/gtest.h>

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
        SetModalKeepAliveTicker({[this](int everyMs) { starts.push_back(everyMs); }, [this] { ++stops; }});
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

    ScriptedDialogs dialogs;
    std::vector<int> starts;
    int stops = 0;
    std::vector<int> calls;
    std::vector<std::string> errorList;
};

TEST_F(KeepAliveFixture, TicksOnlyWhileADialogIsOpen) {
    KeepAlive();
    ModalKeepAliveTick();  // a late tick with no dialog open
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(starts.empty());
    {
        const ModalDialogOpen outer;
        {
            const ModalDialogOpen inner;
            EXPECT_EQ(OpenModalDialogs(), 2);
        }
        EXPECT_EQ(starts, std::vector<int>{5});
        EXPECT_EQ(stops, 0);
        ModalKeepAliveTick();
        EXPECT_EQ(calls, std::vector<int>{1});
        SetModalKeepAlive({});  // removed while open: the ticks stop
        EXPECT_EQ(stops, 1);
        ModalKeepAliveTick();
        EXPECT_EQ(calls.size(), 1u);
    }
    EXPECT_EQ(OpenModalDialogs(), 0);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(DialogStopsNothing());  // without a keep-alive nothing is stopped
}

// The call's own nested loop brings further ticks: for the same dialog they
// do nothing, so the calls never nest without end; a dialog opened inside
// the call gets one call of its own, and none once it closed.
TEST_F(KeepAliveFixture, NeverRunsInsideItselfForTheSameDialog) {
    KeepAlive([this] {
        ModalKeepAliveTick();
        if (calls.size() > 1) return;
        {
            const ModalDialogOpen openedInside;
            ModalKeepAliveTick();
        }
        ModalKeepAliveTick();
    });
    {
        const ModalDialogOpen dialog;
        ModalKeepAliveTick();
        ModalKeepAliveTick();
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
    ModalKeepAliveTick();
    ModalKeepAliveTick();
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
    EXPECT_EQ(starts.size(), 0u);  // no keep-alive installed: nothing to tick
}

}  // namespace
