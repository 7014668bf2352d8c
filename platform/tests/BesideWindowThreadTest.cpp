#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "BesideWindowThread.h"
#include "EventLoop.h"

namespace {

// Each wait on the event loop may run a nested handler.
class BesideWindowThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEventLoopBackend({[] {}, [this](int) {
                                 if (onWait) onWait();
                                 std::this_thread::yield();
                             }});
    }
    void TearDown() override { SetEventLoopBackend({}); }

    // Waits (bounded) until `flag` is set: the work's side of a hand-shake.
    static bool Await(const std::atomic<bool>& flag) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!flag) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    std::function<void()> onWait;
};

TEST_F(BesideWindowThreadTest, TheWindowThreadHandlesEventsWhileTheWorkRuns) {
    const std::thread::id windowThread = std::this_thread::get_id();
    std::atomic<bool> handlerRan{false};
    onWait = [&] { handlerRan = true; };
    std::thread::id workThread;
    bool sawHandler = false;
    RunBesideWindowThread([&] {
        workThread = std::this_thread::get_id();
        sawHandler = Await(handlerRan);  // ends only once the window thread handled an event
    });
    EXPECT_TRUE(sawHandler);
    EXPECT_NE(workThread, windowThread);
}

TEST_F(BesideWindowThreadTest, AnErrorOfTheWorkIsRaisedOnTheWindowThread) {
    EXPECT_THROW(RunBesideWindowThread([] { throw std::runtime_error("cannot read"); }), std::runtime_error);
}

// A handler's error leaves the wait; the work's thread is still joined, not
// left running (which would end the process).
TEST_F(BesideWindowThreadTest, AHandlersErrorLeavesTheWaitAfterTheWorkHasEnded) {
    std::atomic<bool> release{false};
    std::atomic<bool> workEnded{false};
    onWait = [&] {
        release = true;
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(RunBesideWindowThread([&] {
                     Await(release);
                     workEnded = true;
                 }),
                 std::runtime_error);
    EXPECT_TRUE(workEnded);
}

}  // namespace
