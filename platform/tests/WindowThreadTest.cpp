#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "EventLoop.h"
#include "WindowThread.h"

namespace {

class WindowThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MarkWindowThread(); }
    void TearDown() override {
        SetHandOverWakeup(nullptr);
        ProcessPendingHandOvers();
    }

    // Pumps the default event loop until `ready` or a generous bound.
    static void PumpUntil(const std::function<bool()>& ready) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < deadline) WaitForEvents(100);
    }
};

TEST_F(WindowThreadTest, HandOverRunsOnTheWindowThreadAndReleasesItsCaller) {
    std::atomic<bool> abandon{false};
    std::thread::id ranOn;
    auto result = std::async(std::launch::async, [&] {
        return SynchronizeWithWindowThread([&] { ranOn = std::this_thread::get_id(); }, abandon);
    });
    PumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(result.get());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(OnWindowThread());
}

TEST_F(WindowThreadTest, OnTheWindowThreadTheFunctionRunsAtOnce) {
    std::atomic<bool> abandon{false};
    int ran = 0;
    EXPECT_TRUE(SynchronizeWithWindowThread([&] { ++ran; }, abandon));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ProcessPendingHandOvers(), 0);
}

TEST_F(WindowThreadTest, AbandonedBeforeStartNeverRuns) {
    std::atomic<bool> abandon{true};
    bool ran = false;
    auto result = std::async(std::launch::async,
                             [&] { return SynchronizeWithWindowThread([&] { ran = true; }, abandon); });
    EXPECT_FALSE(result.get());
    EXPECT_EQ(ProcessPendingHandOvers(), 0);
    EXPECT_FALSE(ran);
}

TEST_F(WindowThreadTest, AbandonReleasesAPendingCallerWithoutTheWindowThread) {
    std::atomic<bool> abandon{false};
    std::atomic<bool> queued{false};
    SetHandOverWakeup([&] { queued = true; });
    bool ran = false;
    std::thread caller([&] {
        EXPECT_FALSE(SynchronizeWithWindowThread([&] { ran = true; }, abandon));
    });
    while (!queued) std::this_thread::yield();
    abandon = true;
    AbandonHandOvers();
    caller.join();  // would hang if the pending hand-over held the caller
    EXPECT_EQ(ProcessPendingHandOvers(), 0);
    EXPECT_FALSE(ran);
}

TEST_F(WindowThreadTest, AHandOverAlreadyRunningIsWaitedFor) {
    std::atomic<bool> abandon{false};
    std::atomic<bool> finished{false};
    std::promise<bool> result;
    std::thread caller([&] {
        result.set_value(SynchronizeWithWindowThread(
            [&] {
                abandon = true;
                AbandonHandOvers();
                finished = true;
            },
            abandon));
    });
    PumpUntil([&] { return finished.load(); });
    caller.join();
    EXPECT_TRUE(result.get_future().get());
}

TEST_F(WindowThreadTest, AnErrorInAHandOverReleasesTheCallerAndReachesTheLoop) {
    std::atomic<bool> abandon{false};
    std::atomic<bool> queued{false};
    SetHandOverWakeup([&] { queued = true; });
    auto result = std::async(std::launch::async, [&] {
        return SynchronizeWithWindowThread([] { throw std::runtime_error("handler failed"); }, abandon);
    });
    while (!queued) std::this_thread::yield();
    EXPECT_THROW(ProcessPendingHandOvers(), std::runtime_error);
    EXPECT_TRUE(result.get());
}

TEST_F(WindowThreadTest, WaitForEventsReturnsWhenAHandOverArrives) {
    std::atomic<bool> abandon{false};
    int ran = 0;
    auto result = std::async(std::launch::async,
                             [&] { return SynchronizeWithWindowThread([&] { ++ran; }, abandon); });
    // One long wait suffices: the queued hand-over ends it and is processed.
    while (ran == 0) WaitForEvents(60000);
    EXPECT_TRUE(result.get());
    EXPECT_EQ(ran, 1);
}

TEST_F(WindowThreadTest, AnInstalledBackendReplacesTheDefaultLoop) {
    int processed = 0;
    int waitedMs = -1;
    SetEventLoopBackend({[&] { ++processed; }, [&](int ms) { waitedMs = ms; }});
    ProcessMessages();
    WaitForEvents(25);
    SetEventLoopBackend({});
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(waitedMs, 25);
}

}  // namespace
