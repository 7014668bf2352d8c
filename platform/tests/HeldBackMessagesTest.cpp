// Messages that only inform wait while a dialog would stop work that must go
// on, and open later one at a time, in order, each text once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeldBackMessages.h"
#include "ModalKeepAlive.h"
#include "NamedCases.h"
#include "ScriptedDialogs.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// While dialogWouldStop is set, the keep-alive reports that a dialog would stop work; each call of
// the scheduler is counted.
class HeldBackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetModalKeepAlive({0, {}, [this] { return !dialogWouldStop; }});
        SetHeldBackMessageScheduler([this] { ++scheduled; });
    }
    // Lifts the block and shows held-back messages until true says none is left, so nothing waits
    // past the test. Only then are the scheduler and keep-alive removed.
    void TearDown() override {
        dialogWouldStop = false;
        while (!ShowHeldBackMessage()) {
        }
        SetHeldBackMessageScheduler(nullptr);
        SetModalKeepAlive({});
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
        return texts;
    }

    ScriptedDialogs dialogs;
    bool dialogWouldStop = true;
    int scheduled = 0;
};

// ask makes the call under test; heldBack says whether the box should wait, and type and buttons
// are what the box must carry when it finally opens.
struct AskCase {
    const char* name;
    std::function<ModalResult()> ask;
    bool heldBack;
    MsgType type;
    unsigned buttons;
};

// Output for the file chooser case, at namespace scope so the capture-less lambda can use it.
std::string ignoredPath;

class WhileADialogWouldStop : public HeldBackFixture, public ::testing::WithParamInterface<AskCase> {};

// Held back: the caller goes on at once as if OK was pressed, and the box
// opens, as asked, once a dialog stops nothing. A question, or a chooser,
// needs its answer: it opens at once.
TEST_P(WhileADialogWouldStop, OnlyAMessageWithOKAloneIsHeldBack) {
    const AskCase& k = GetParam();
    const ModalResult answer = k.ask();
    // Not held back: the scheduler stays uncalled and a box or file request was recorded at once.
    if (!k.heldBack) {
        EXPECT_EQ(scheduled, 0);
        EXPECT_FALSE(dialogs.shown.empty() && dialogs.fileRequests.empty());
        return;
    }
    // A held-back message answers OK at once; its box waits until the keep-alive allows dialogs.
    EXPECT_EQ(answer, ModalResult::OK);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(scheduled, 1);
    EXPECT_FALSE(HeldBackMessageMayOpen());
    EXPECT_FALSE(ShowHeldBackMessage());
    EXPECT_TRUE(dialogs.shown.empty());
    dialogWouldStop = false;
    EXPECT_TRUE(HeldBackMessageMayOpen());
    EXPECT_TRUE(ShowHeldBackMessage());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Tool?");
    EXPECT_EQ(dialogs.shown[0].type, k.type);
    EXPECT_EQ(dialogs.shown[0].buttons, k.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, WhileADialogWouldStop,
    ::testing::Values(
        AskCase{"InformationWithOK",
                [] { return Dialogs().MessageDlg("Tool?", MsgType::Information, mbOK); }, true,
                MsgType::Information, mbOK},
        AskCase{"ErrorWithOK", [] { return Dialogs().MessageDlg("Tool?", MsgType::Error, mbOK); }, true,
                MsgType::Error, mbOK},
        AskCase{"ShowMessage",
                [] {
                    // ShowMessage is expected to be held back and later shown as Custom with OK
                    // only.
                    Dialogs().ShowMessage("Tool?");
                    return ModalResult::OK;
                },
                true, MsgType::Custom, mbOK},
        AskCase{"Question", [] { return Dialogs().MessageDlg("Tool?", MsgType::Confirmation, mbYes | mbNo); },
                false, MsgType::Confirmation, mbYes | mbNo},
        AskCase{"OKOrCancel", [] { return Dialogs().MessageDlg("Tool?", MsgType::Error, mbOK | mbCancel); }, false,
                MsgType::Error, mbOK | mbCancel},
        AskCase{"FileChooser",
                [] {
                    // The chooser answers Cancel from the empty queue; only heldBack matters for
                    // this case.
                    Dialogs().OpenFile({"Open", "", ""}, ignoredPath);
                    return ModalResult::Cancel;
                },
                false, MsgType::Custom, 0}),
    CaseName{});

// While one held-back box shows, the next waits; a text that already waits
// or shows is not added again.
TEST_F(HeldBackFixture, BoxesOpenInOrderOneAtATimeEachTextOnce) {
    // A and B wait, and the second A is dropped because that text already waits.
    Dialogs().MessageDlg("A", MsgType::Information, mbOK);
    Dialogs().MessageDlg("B", MsgType::Information, mbOK);
    Dialogs().MessageDlg("A", MsgType::Information, mbOK);
    dialogWouldStop = false;
    bool nextOpenedInside = true;
    // Runs while a box is open, and only for the first one. It asks for A, which is showing and so
    // is dropped, and for C, which is new, then checks that no further box opens inside the open
    // one.
    dialogs.whileOpen = [&] {
        if (dialogs.shown.size() != 1) return;
        dialogWouldStop = true;
        Dialogs().MessageDlg("A", MsgType::Information, mbOK);
        Dialogs().MessageDlg("C", MsgType::Information, mbOK);
        dialogWouldStop = false;
        nextOpenedInside = HeldBackMessageMayOpen() || ShowHeldBackMessage();
    };
    // Opens A and returns false because B and C still wait. The next call opens B, and the last
    // opens C and returns true.
    EXPECT_FALSE(ShowHeldBackMessage());
    EXPECT_FALSE(nextOpenedInside);
    EXPECT_FALSE(ShowHeldBackMessage());
    EXPECT_TRUE(ShowHeldBackMessage());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(HeldBackFixture, WithoutASchedulerNothingIsHeldBack) {
    // With no scheduler to open it later, the message opens at once even though a dialog would
    // stop work.
    SetHeldBackMessageScheduler(nullptr);
    Dialogs().MessageDlg("Tool?", MsgType::Information, mbOK);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Tool?"});
}

}  // namespace
