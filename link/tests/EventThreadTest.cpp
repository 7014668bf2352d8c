// The line-event thread: deliveries on the window thread, message mode over a
// real line, closing and destroying while the thread waits or hands over.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "EventLoop.h"
#include "MessageMachine.h"
#include "PtyPair.h"
#include "WindowThread.h"

namespace {

class EventThreadTest : public SerialFixture {
protected:
    void TearDown() override {
        SetHandOverWakeup(nullptr);
        serial.reset();  // before the handlers' captured locals go
    }

    // Message mode with every message collected on the window thread.
    void CollectMessages(MessageFraming framing) {
        serial->SetRxEventMode(rxMessage);
        serial->SetMessageStartChar(framing.start);
        serial->SetMessageEndChar(framing.end);
        serial->SetMessageAppendCount(framing.appendCount);
        serial->OnMessage = [this](TSerial&, const std::string& message) {
            messages.push_back(message);
            EXPECT_EQ(std::this_thread::get_id(), testThread);
        };
    }

    // Runs the thread's hand-overs on this, the window thread, until `done`
    // or a 5 s bound, counting them in handOversRun. Each hand-over holds
    // the thread until it has run, so the count is exact when `done` holds.
    bool RunHandOversUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            WaitForPendingHandOvers(10);
            handOversRun += ProcessPendingHandOvers();
        }
        return true;
    }

    // A marker for "nothing else was delivered". The line's thread samples
    // the line once a round and delivers what it found before its next
    // round. Two writes, each reported drained, the second written only once
    // the first was reported: the round that reported the first sampled the
    // line after this call, and it has ended, with all it delivered, when
    // the second is reported. The marker itself hands over twice.
    void AwaitAWholeRoundOfTheLineThread() {
        int drained = 0;
        serial->OnTxEmpty = [&](TSerial&) { ++drained; };
        for (int write = 1; write <= 2; ++write) {
            serial->SendString("m");
            ASSERT_TRUE(RunHandOversUntil([&] { return drained == write; }));
            ASSERT_EQ(pty.Read(1), "m");
        }
        serial->OnTxEmpty = nullptr;
    }

    int handOversRun = 0;
    std::vector<std::string> messages;
    const std::thread::id testThread = std::this_thread::get_id();
};

TEST_F(EventThreadTest, MessageModeDeliversTheFramedMessagesOfALine) {
    struct Case {
        const char* name;
        MessageFraming framing;
        std::vector<std::string> writes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"appended characters; bytes outside dropped", {2, 3, 2},
         {Bytes({0x41, 0x02, 0x31, 0x32, 0x03, 0x07, 0x08, 0x09})},
         {Bytes({0x02, 0x31, 0x32, 0x03, 0x07, 0x08})}},
        {"finished at the end character", {2, 3, 0}, {Bytes({0x02, 0x41, 0x03})},
         {Bytes({0x02, 0x41, 0x03})}},
        {"restarted by a second start", {2, 3, 0}, {Bytes({0x02, 0x41, 0x02, 0x42, 0x03})},
         {Bytes({0x02, 0x42, 0x03})}},
        {"end without start dropped", {2, 3, 0}, {Bytes({0x03, 0x02, 0x43, 0x03})},
         {Bytes({0x02, 0x43, 0x03})}},
        {"split over several writes", {'<', '>', 1}, {"<ab", "c>", "!"}, {"<abc>!"}},
        {"two in one write", {'<', '>', 0}, {"<1><2>"}, {"<1>", "<2>"}},
    };
    for (const Case& c : cases) {
        messages.clear();
        CollectMessages(c.framing);
        serial->SetActive(true);
        for (const std::string& part : c.writes) {
            pty.Write(part);
            PumpUntil([&] { return serial->GetRxWaiting() == 0; });
        }
        // A last message proves everything before it went through the machine.
        const std::string sentinel =
            std::string(1, c.framing.start) + "Z" + c.framing.end + std::string(c.framing.appendCount, 'z');
        pty.Write(sentinel);
        PumpUntil([&] { return messages.size() > c.expected.size(); });
        std::vector<std::string> expected = c.expected;
        expected.push_back(sentinel);
        EXPECT_EQ(messages, expected) << c.name;
    }
}

TEST_F(EventThreadTest, AMessageInProgressSurvivesClosingAndReopening) {
    CollectMessages({2, 3, 0});
    Open();
    // The first message shows that the thread is reading this write.
    pty.Write(Bytes({0x02, 'X', 0x03, 0x02, 'A', 'B'}));
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 1 && serial->GetRxWaiting() == 0; }));
    serial->SetActive(false);
    Open();
    pty.Write(Bytes({'C', 0x03}));
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages[1], Bytes({0x02, 'A', 'B', 'C', 0x03}));
}

TEST_F(EventThreadTest, MessageModeWithoutOnMessageLeavesTheBytesWaiting) {
    serial->SetRxEventMode(rxMessage);
    Open();
    pty.Write(Bytes({0x02, 'A', 0x03}));
    ASSERT_TRUE(WaitForRxWaiting(3));
    AwaitAWholeRoundOfTheLineThread();
    std::string s;
    EXPECT_EQ(serial->ReadString(s), 3);
}

TEST_F(EventThreadTest, ReceivedDataIsReportedOnTheWindowThreadOnlyWhenMoreArrives) {
    std::vector<std::thread::id> reports;
    serial->OnRxData = [&](TSerial&) { reports.push_back(std::this_thread::get_id()); };
    Open();
    pty.Write("a");
    ASSERT_TRUE(PumpUntil([&] { return reports.size() == 1; }));
    AwaitAWholeRoundOfTheLineThread();  // the unread byte is not reported again
    EXPECT_EQ(reports.size(), 1u);
    pty.Write("b");
    ASSERT_TRUE(PumpUntil([&] { return reports.size() == 2; }));
    AwaitAWholeRoundOfTheLineThread();
    EXPECT_EQ(reports.size(), 2u);
    for (auto id : reports) EXPECT_EQ(id, testThread);
    std::string s;
    EXPECT_EQ(serial->ReadString(s), 2);
}

TEST_F(EventThreadTest, AHandlerThatReadsSeesEveryByteInOrder) {
    std::string received;
    serial->OnRxData = [&](TSerial& s) {
        std::string part;
        s.ReadString(part);
        received += part;
    };
    Open();
    std::string sent;
    for (int i = 0; i < 50; ++i) {
        std::string chunk = "chunk" + std::to_string(i) + ";";
        sent += chunk;
        pty.Write(chunk);
        PumpFor(2);
    }
    EXPECT_TRUE(PumpUntil([&] { return received.size() == sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST_F(EventThreadTest, OutputEmptyIsReportedAfterAWrite) {
    std::vector<std::thread::id> reports;
    serial->OnTxEmpty = [&](TSerial&) { reports.push_back(std::this_thread::get_id()); };
    Open();
    serial->SendString("frame");
    ASSERT_TRUE(PumpUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports[0], testThread);
    EXPECT_EQ(pty.Read(5), "frame");
}

// A console that reads its answers itself: its writes hand nothing to the
// window thread while no handler waits for the output to drain. Had the
// write been watched, its drained output would have been sampled no later
// than the byte that follows it, and delivered before it.
TEST_F(EventThreadTest, WithoutAnOutputHandlerAWriteHandsNothingOver) {
    Open();
    serial->SendString("frame");
    EXPECT_EQ(pty.Read(5), "frame");
    int reports = 0;
    serial->OnRxData = [&](TSerial&) { ++reports; };
    pty.Write("a");
    ASSERT_TRUE(RunHandOversUntil([&] { return reports == 1; }));
    EXPECT_EQ(handOversRun, 1);  // the byte's report only
}

// Nor do the bytes that come back, until a handler for them comes: then the
// bytes already waiting are reported.
TEST_F(EventThreadTest, WithoutAnInputHandlerArrivingBytesHandNothingOverUntilOneIsAssigned) {
    Open();
    pty.Write("ab");
    ASSERT_TRUE(RunHandOversUntil([&] { return serial->GetRxWaiting() == 2; }));
    AwaitAWholeRoundOfTheLineThread();
    EXPECT_EQ(handOversRun, 2);  // the marker's own two reports
    int reports = 0;
    serial->OnRxData = [&](TSerial&) { ++reports; };
    ASSERT_TRUE(PumpUntil([&] { return reports == 1; }));  // the bytes already waiting
    std::string s;
    EXPECT_EQ(serial->ReadString(s), 2);
}

// Closing the port while the thread waits on the window thread with an event:
// once the close returns, nothing of that event is left to run.
TEST_F(EventThreadTest, EventsPendingWhenThePortClosesAreDropped) {
    int reports = 0;
    serial->OnRxData = [&](TSerial&) { ++reports; };
    Open();
    pty.Write("a");
    ASSERT_TRUE(WaitForPendingHandOvers(5000));  // the thread waits on the window thread now
    serial->SetActive(false);
    EXPECT_EQ(ProcessPendingHandOvers(), 0);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(serial->GetActive());
}

TEST_F(EventThreadTest, AHandlerMayCloseAndReopenItsPort) {
    int reports = 0;
    serial->OnRxData = [&](TSerial& s) {
        ++reports;
        s.SetActive(false);
        s.SetActive(true);
    };
    Open();
    pty.Write("a");
    ASSERT_TRUE(PumpUntil([&] { return reports == 1; }));
    EXPECT_TRUE(serial->GetActive());
    pty.Write("b");  // the reopened port reports again
    ASSERT_TRUE(PumpUntil([&] { return reports == 2; }));
    serial->OnRxData = [&](TSerial& s) {
        ++reports;
        s.SetActive(false);
    };
    pty.Write("c");
    ASSERT_TRUE(PumpUntil([&] { return reports == 3; }));
    EXPECT_FALSE(serial->GetActive());
}

TEST_F(EventThreadTest, DestroyingWhileTheThreadWaitsOrHandsOverNeverHangs) {
    for (int i = 0; i < 200; ++i) {
        auto component = std::make_unique<TSerial>();
        component->OnRxData = [](TSerial&) { FAIL() << "delivered after destruction began"; };
        component->SetPort(kPort);
        component->SetActive(true);
        ASSERT_TRUE(component->GetActive());
        switch (i % 3) {
        case 0: break;  // waiting on the line
        case 1:  // blocked in a hand-over the window thread never takes
            pty.Write("x");
            ASSERT_TRUE(WaitForPendingHandOvers(5000));
            break;
        case 2:  // data arriving while it goes
            pty.Write("y");
            break;
        }
        component.reset();
    }
    EXPECT_EQ(ProcessPendingHandOvers(), 0);
}

}  // namespace
