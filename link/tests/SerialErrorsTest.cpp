// The three ways of reporting errors, the closed port, and a line that goes
// away while open.
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "PtyPair.h"
#include "WindowThread.h"

namespace {

using SerialErrorsTest = SerialFixture;

const std::function<void(TSerial&)> kClosedPortCalls[] = {
    [](TSerial& s) { s.SendString("x"); },
    [](TSerial& s) {
        uint8_t b;
        EXPECT_EQ(s.ReadByte(b), 0);
    },
    [](TSerial& s) {
        std::string str;
        EXPECT_EQ(s.ReadString(str), 0);
    },
    [](TSerial& s) { s.SetSignal(0, true); },
};

TEST_F(SerialErrorsTest, AClosedPortShowsThePortIsNotActiveInDialogMode) {
    for (const auto& call : kClosedPortCalls) call(*serial);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>(4, "The port is not active"));
    EXPECT_EQ(dialogs.shown[0].type, MsgType::Error);
    EXPECT_EQ(dialogs.shown[0].buttons, unsigned{mbOK});
    EXPECT_EQ(serial->GetErrorCode(), 0) << "a dialog report leaves ErrorCode alone";
}

TEST_F(SerialErrorsTest, AClosedPortInEventModeSetsErrorCodeAndFiresOnError) {
    serial->SetNotifyErrors(neEvent);
    for (const auto& call : kClosedPortCalls) call(*serial);
    EXPECT_EQ(serial->GetErrorCode(), 0) << "without OnError nothing is recorded";

    std::vector<int> codes;
    serial->OnError = [&](TSerial& sender) { codes.push_back(sender.GetErrorCode()); };
    for (const auto& call : kClosedPortCalls) call(*serial);
    EXPECT_EQ(codes, std::vector<int>(4, TSerial::kPortNotActive));
    EXPECT_TRUE(dialogs.shown.empty());
    serial->OnError = nullptr;
}

TEST_F(SerialErrorsTest, AClosedPortInSilentModeReportsNothing) {
    serial->SetNotifyErrors(neNone);
    bool fired = false;
    serial->OnError = [&](TSerial&) { fired = true; };
    for (const auto& call : kClosedPortCalls) call(*serial);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(fired);
    EXPECT_EQ(serial->GetErrorCode(), 0);
}

TEST_F(SerialErrorsTest, AFailedOpenRecordsTheErrnoInEveryModeAndReportsPerMode) {
    struct Case {
        eNotifyErr mode;
        size_t dialogs;
        int events;
    };
    for (const Case& c : {Case{neDialog, 1, 0}, Case{neEvent, 0, 1}, Case{neNone, 0, 0}}) {
        TSerial fresh;
        int events = 0;
        fresh.OnError = [&](TSerial&) { ++events; };
        fresh.SetNotifyErrors(c.mode);
        fresh.SetPort(9);  // no link
        dialogs.shown.clear();
        fresh.SetActive(true);
        EXPECT_FALSE(fresh.GetActive());
        EXPECT_EQ(fresh.GetErrorCode(), ENOENT) << c.mode;
        EXPECT_EQ(dialogs.shown.size(), c.dialogs) << c.mode;
        EXPECT_EQ(events, c.events) << c.mode;
    }
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
}

TEST_F(SerialErrorsTest, ALineThatGoesAwayIsReportedOnceOnTheWindowThread) {
    serial->SetNotifyErrors(neEvent);
    std::vector<int> codes;
    std::thread::id reportedOn;
    serial->OnError = [&](TSerial& sender) {
        codes.push_back(sender.GetErrorCode());
        reportedOn = std::this_thread::get_id();
    };
    Open();
    pty.CloseMaster();
    EXPECT_TRUE(PumpUntil([&] { return !codes.empty(); }));
    // Once the line is lost the thread waits only for the close: nothing can
    // mark a round of it. A second report would be a hand-over queued at once
    // after the first; the bound only has to outlast the thread's waking.
    EXPECT_FALSE(WaitForPendingHandOvers(1000)) << "the lost line is reported again";
    ProcessPendingHandOvers();
    EXPECT_EQ(codes, std::vector<int>{EIO});
    EXPECT_EQ(reportedOn, std::this_thread::get_id());
    serial.reset();  // closing a hung-up line may report again: before `codes` goes
}

// The console reopens a port whose device went away: it must be able to
// tell such a port from one that is merely quiet.
TEST_F(SerialErrorsTest, AHungUpLineIsToldFromAQuietOne) {
    serial->SetNotifyErrors(neNone);
    EXPECT_FALSE(serial->LineHungUp());  // closed
    Open();
    EXPECT_FALSE(serial->LineHungUp());
    pty.CloseMaster();
    EXPECT_TRUE(PumpUntil([&] { return serial->LineHungUp(); }));
    serial->SetActive(false);
    EXPECT_FALSE(serial->LineHungUp());
}

}  // namespace
