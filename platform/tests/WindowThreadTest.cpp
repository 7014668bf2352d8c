#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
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
    // The wait's own end lies beyond the bound: only the queued hand-over
    // can end it within the bound, and it is processed.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ran == 0 && std::chrono::steady_clock::now() < bound) WaitForEvents(60000);
    const bool endedByTheHandOver = std::chrono::steady_clock::now() < bound;
    EXPECT_TRUE(endedByTheHandOver) << "the hand-over did not end the wait";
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


// Runs `child` in a forked copy of this process and waits for it to end, at
// most `limitMs`; the exit code, or nothing when it had to be killed.
std::optional<int> ExitCodeOfChild(const std::function<void()>& child, int limitMs) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(99);  // the child should have ended itself
    }
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{pidFd, POLLIN, 0};
    const bool inTime = pidFd >= 0 && ::poll(&ended, 1, limitMs) == 1;
    if (!inTime) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (pidFd >= 0) ::close(pidFd);
    if (!inTime || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// True once the thread sleeps in the kernel ("S" in its stat line).
bool ThreadSleeps(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t afterName = line.rfind(')');
    return afterName != std::string::npos && line.compare(afterName, 3, ") S") == 0;
}

// A serial port still open when exit() runs keeps handing over from its
// line-event thread while the static destructors run: the queue it waits in
// must still be there, and exit() must finish.
TEST_F(WindowThreadTest, ExitEndsWhileAThreadStillWaitsForItsHandOver) {
    const std::optional<int> code = ExitCodeOfChild(
        [] {
            static std::atomic<bool> abandon{false};
            static std::atomic<pid_t> callerTid{0};
            std::thread([] {
                callerTid = static_cast<pid_t>(::syscall(SYS_gettid));
                SynchronizeWithWindowThread([] {}, abandon);
            }).detach();
            // Nobody runs the hand-over: wait until the caller sleeps on it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!(callerTid != 0 && WaitForPendingHandOvers(0) && ThreadSleeps(callerTid))) {
                if (std::chrono::steady_clock::now() > deadline) ::_exit(98);
                std::this_thread::yield();
            }
            std::exit(0);
        },
        10000);
    ASSERT_TRUE(code.has_value()) << "exit() did not finish";
    EXPECT_EQ(*code, 0);
}

}  // namespace
