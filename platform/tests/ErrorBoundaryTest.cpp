/*
 * Tests RunGuarded, which runs a handler and returns true when nothing was thrown. Otherwise it
 * catches whatever was thrown and shows the error's text in a box through the installed dialog
 * service. Only one box counts as open at a time. Errors raised while a box is open, held back or
 * failing go to the error list sink. ErrorBoxesHeldBack scopes and the modal keep-alive defer a
 * box; the scheduler is then called so something can open it later with ShowHeldBackErrorBox. The
 * fixture collects the error list and, through ScriptedDialogs, the boxes shown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorBoundary.h"
#include "Errors.h"
#include "ModalKeepAlive.h"
#include "NumberText.h"
#include "ScriptedDialogs.h"

namespace {

class ErrorBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each text sent to the error list is appended, so tests can check what did not get a box.
        SetErrorListSink([this](const std::string& text) { errorList.push_back(text); });
    }
    // The sink captures this, so it is removed along with the scheduler before the fixture goes,
    // and later tests start without either.
    void TearDown() override {
        SetHeldBackErrorBoxScheduler(nullptr);
        SetErrorListSink(nullptr);
    }

    // Constructed with the fixture, it is the installed dialog service for the test and records
    // each message box in shown.
    ScriptedDialogs dialogs;
    std::vector<std::string> errorList;
};

TEST_F(ErrorBoundaryTest, AHandlerWithoutErrorShowsNothing) {
    bool ran = false;
    EXPECT_TRUE(RunGuarded([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ErrorBoundaryTest, AConversionErrorEndsTheHandlerAndShowsItsText) {
    bool reachedAfterError = false;
    // StrToFloat throws on "1,5", so the rest of the handler never runs. The box gets the
    // conversion text as an Error with OK only, and the list stays empty because the box opened.
    EXPECT_FALSE(RunGuarded([&] {
        StrToFloat("1,5");
        reachedAfterError = true;
    }));
    EXPECT_FALSE(reachedAfterError);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "'1,5' is not a valid floating point value");
    EXPECT_EQ(dialogs.shown[0].type, MsgType::Error);
    EXPECT_EQ(dialogs.shown[0].buttons, unsigned{mbOK});
    EXPECT_TRUE(errorList.empty());
}

TEST_F(ErrorBoundaryTest, CatchesEveryKindOfThrow) {
    EXPECT_FALSE(RunGuarded([] { throw EZeroDivide(); }));
    EXPECT_FALSE(RunGuarded([] { throw std::logic_error("plain library error"); }));
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    // Calling an empty std::function throws std::bad_function_call, which RunGuarded catches like
    // any other throw; the text for the thrown int is only required to be non-empty.
    EXPECT_FALSE(RunGuarded(std::function<void()>()));  // an empty handler throws too
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].text, "Floating point division by zero");
    EXPECT_EQ(dialogs.shown[1].text, "plain library error");
    EXPECT_FALSE(dialogs.shown[2].text.empty());
}

// The box's nested loop runs other handlers; their errors must not open a
// second box but go to the error list. After the box closes, boxes work again.
class NestedLoopDialogs : public ScriptedDialogs {
public:
    // Records the box through the base and then, while it counts as open, runs the pending nested
    // handler through RunGuarded, as a nested event loop would. The handler is cleared first so it
    // runs once.
    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override {
        const ModalResult result = ScriptedDialogs::MessageDlg(text, type, buttons);
        if (nestedHandler) {
            auto handler = nestedHandler;
            nestedHandler = nullptr;
            nestedResult = RunGuarded(handler);
        }
        return result;
    }
    std::function<void()> nestedHandler;
    bool nestedResult = true;
};

TEST_F(ErrorBoundaryTest, OneErrorBoxAtATimeFurtherErrorsGoToTheList) {
    // Created after the fixture's service, this one is installed in its place, so boxes land in
    // nested.shown.
    NestedLoopDialogs nested;
    nested.nestedHandler = [] { StrToInt("abc"); };

    // The overflow opens a box, and the nested StrToInt failure inside it returns false and sends
    // its text to the list, not to a second box.
    EXPECT_FALSE(RunGuarded([] { throw EOverflow(); }));
    EXPECT_FALSE(nested.nestedResult);
    ASSERT_EQ(nested.shown.size(), 1u);
    EXPECT_EQ(nested.shown[0].text, "Floating point overflow");
    ASSERT_EQ(errorList.size(), 1u);
    EXPECT_EQ(errorList[0], "'abc' is not a valid integer value");

    // With the first box closed, a new error opens a box again.
    EXPECT_FALSE(RunGuarded([] { throw EInvalidOp(); }));
    ASSERT_EQ(nested.shown.size(), 2u);
    EXPECT_EQ(nested.shown[1].text, "Invalid floating point operation");
}

// Inside a machine cycle no box opens: the first message waits for the
// cycle's end, and errors meanwhile go to the list (one box at a time).
TEST_F(ErrorBoundaryTest, ABoxAskedForWhileBoxesAreHeldBackOpensOnlyOnceTheyAreNot) {
    int scheduled = 0;
    SetHeldBackErrorBoxScheduler([&] { ++scheduled; });
    {
        const ErrorBoxesHeldBack cycle;
        // Inside the cycle the box for the division waits, and the scheduler is called for the
        // first time.
        EXPECT_FALSE(RunGuarded([] { throw EZeroDivide(); }));
        {
            const ErrorBoxesHeldBack nestedCycle;
            // A box already waits, so this error's text goes to the list.
            EXPECT_FALSE(RunGuarded([] { throw EOverflow(); }));
        }
        EXPECT_TRUE(ErrorBoxesAreHeldBack());
        // While still held back, asking to show the waiting box does nothing and returns false.
        EXPECT_FALSE(ShowHeldBackErrorBox());
        EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_FALSE(ErrorBoxesAreHeldBack());
    EXPECT_EQ(scheduled, 2);  // when held back, and again once the cycles were over
    EXPECT_EQ(errorList, std::vector<std::string>{"Floating point overflow"});
    EXPECT_FALSE(RunGuarded([] { throw EInvalidOp(); }));  // the waiting box counts as open
    EXPECT_TRUE(dialogs.shown.empty());
    // Outside any cycle the waiting box opens and true is returned.
    EXPECT_TRUE(ShowHeldBackErrorBox());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Floating point division by zero");
    EXPECT_TRUE(ShowHeldBackErrorBox());  // nothing left
    EXPECT_FALSE(RunGuarded([] { throw EOverflow(); }));  // outside a cycle: at once
    EXPECT_EQ(dialogs.shown.size(), 2u);
    // The list now holds the overflow and the invalid operation, and the two boxes are the
    // division and the last overflow.
    EXPECT_EQ(errorList.size(), 2u);
}

// Outside any cycle too, an error box waits while a dialog would stop work
// that must go on (a sequence running the machine cycle itself, say).
TEST_F(ErrorBoundaryTest, ABoxWaitsWhileADialogWouldStopSomething) {
    bool dialogWouldStop = true;
    // The keep-alive's last member answers whether a dialog may open now; here it says no while
    // dialogWouldStop is set.
    SetModalKeepAlive({0, {}, [&] { return !dialogWouldStop; }});
    int scheduled = 0;
    SetHeldBackErrorBoxScheduler([&] { ++scheduled; });
    EXPECT_FALSE(RunGuarded([] { throw EZeroDivide(); }));
    EXPECT_EQ(scheduled, 1);
    EXPECT_FALSE(HeldBackErrorBoxMayOpen());
    EXPECT_FALSE(ShowHeldBackErrorBox());
    EXPECT_TRUE(dialogs.shown.empty());
    dialogWouldStop = false;
    EXPECT_TRUE(HeldBackErrorBoxMayOpen());
    EXPECT_TRUE(ShowHeldBackErrorBox());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Floating point division by zero");
    // The default keep-alive is put back so later tests see no dialog as blocking.
    SetModalKeepAlive({});
}

// With nothing to open it later a box is never held back, and a box still
// waiting when that goes keeps its text in the error list.
TEST_F(ErrorBoundaryTest, WithoutASchedulerNoBoxIsHeldBackAndNoTextIsLost) {
    {
        const ErrorBoxesHeldBack cycle;
        // With no scheduler, even inside a cycle the box opens at once.
        EXPECT_FALSE(RunGuarded([] { throw EZeroDivide(); }));
        EXPECT_EQ(dialogs.shown.size(), 1u);
        SetHeldBackErrorBoxScheduler([] {});
        // Now a scheduler exists, so this box is held back. Removing the scheduler while it waits
        // moves its text to the list.
        EXPECT_FALSE(RunGuarded([] { throw EOverflow(); }));
        SetHeldBackErrorBoxScheduler(nullptr);
    }
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(errorList, std::vector<std::string>{"Floating point overflow"});
    // Nothing is left waiting, so showing returns true and opens no box.
    EXPECT_TRUE(ShowHeldBackErrorBox());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

class ThrowingDialogs : public ScriptedDialogs {
public:
    // Throws from every box, standing in for a display that cannot show one.
    ModalResult MessageDlg(const std::string&, MsgType, unsigned) override {
        throw std::runtime_error("no display");
    }
};

TEST_F(ErrorBoundaryTest, AFailingErrorBoxStillKeepsTheTextAndReopens) {
    {
        ThrowingDialogs broken;
        // The failed box still returns false from RunGuarded and puts its text in the list. Once
        // broken is gone, the fixture's service is back and the next error opens an ordinary box.
        EXPECT_FALSE(RunGuarded([] { throw EZeroDivide(); }));
    }
    ASSERT_EQ(errorList.size(), 1u);
    EXPECT_EQ(errorList[0], "Floating point division by zero");
    EXPECT_FALSE(RunGuarded([] { throw EOverflow(); }));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// ScriptedDialogs instances stack as the installed service and restore the previous one when
// destroyed. Queued answers are used first. An empty file answer, or an empty queue, returns false
// and leaves the path untouched. Every file request is recorded, and shown counts only message
// boxes.
TEST(ScriptedDialogsTest, AnswersFromQueuesAndRestoresThePreviousService) {
    DialogService* const before = InstalledDialogService();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(InstalledDialogService(), &inner);
            inner.answers.push_back(ModalResult::No);
            EXPECT_EQ(Dialogs().MessageDlg("Save?", MsgType::Confirmation, mbYes | mbNo), ModalResult::No);
            // An empty queue: OK when offered, else the first of Yes, Cancel, No.
            EXPECT_EQ(Dialogs().MessageDlg("a", MsgType::Error, mbOK | mbCancel), ModalResult::OK);
            EXPECT_EQ(Dialogs().MessageDlg("b", MsgType::Warning, mbNo | mbYes), ModalResult::Yes);
            EXPECT_EQ(Dialogs().MessageDlg("c", MsgType::Warning, mbNo | mbCancel), ModalResult::Cancel);

            inner.fileAnswers = {"/tmp/a.nc", ""};
            std::string path = "unchanged";
            EXPECT_TRUE(Dialogs().OpenFile({"Open", "*.nc", ""}, path));
            EXPECT_EQ(path, "/tmp/a.nc");
            EXPECT_FALSE(Dialogs().SaveFile({"Save", "*.nc", "b.nc"}, path));
            EXPECT_FALSE(Dialogs().OpenFile({"Open", "*.nc", ""}, path));
            EXPECT_EQ(path, "/tmp/a.nc");
            ASSERT_EQ(inner.fileRequests.size(), 3u);
            EXPECT_EQ(inner.fileRequests[1].initialName, "b.nc");

            inner.inputAnswers = {"secret"};
            std::string value;
            EXPECT_TRUE(Dialogs().InputQuery("Password", "Enter", true, value));
            EXPECT_EQ(value, "secret");
            EXPECT_FALSE(Dialogs().InputQuery("Password", "Enter", true, value));
            EXPECT_EQ(inner.shown.size(), 4u);
        }
        EXPECT_EQ(InstalledDialogService(), &outer);
    }
    EXPECT_EQ(InstalledDialogService(), before);
}

}  // namespace
