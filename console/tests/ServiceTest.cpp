// The service's permission rules, with its rounds driven by a hand clock.
#include <gtest/gtest.h>

#include <thread>

#include "ManualTimerScheduler.h"
#include "Service.h"

namespace {

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() { SetTimerScheduler(&timers); }
    ~ServiceTest() override { SetTimerScheduler(nullptr); }

    std::unique_ptr<TService> Make(std::function<void()> cycle = {}) {
        return std::make_unique<TService>(
            TService::Flags{permitted, alive, paused, [this] { return programRunning; }, pauseCount}, [this, cycle] {
                ++cycles;
                cycleThread = std::this_thread::get_id();
                if (cycle) cycle();
            });
    }

    ManualTimerScheduler timers;
    bool permitted = true, alive = false, paused = false, programRunning = false;
    unsigned pauseCount = 0;
    int cycles = 0;
    std::thread::id cycleThread;
};

TEST_F(ServiceTest, RunsCyclesOnTheWindowThreadOnlyWhileAProgramRunsAndRenewsItsPermission) {
    auto service = Make();
    EXPECT_TRUE(alive);
    timers.AdvanceMs(5);
    EXPECT_EQ(cycles, 0);
    EXPECT_TRUE(permitted);
    programRunning = true;
    timers.AdvanceMs(3);
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(permitted);
    EXPECT_EQ(cycleThread, std::this_thread::get_id());
    service.reset();
    EXPECT_FALSE(alive);
}

TEST_F(ServiceTest, AWithdrawnPermissionStopsTheServiceForGood) {
    auto service = Make();
    programRunning = true;
    permitted = false;  // a service pause or a Reset
    timers.AdvanceMs(1);
    EXPECT_FALSE(service->Ticking());
    permitted = true;  // nothing grants it again; even if something did, no round runs
    timers.AdvanceMs(10);
    EXPECT_EQ(cycles, 0);
}

TEST_F(ServiceTest, APauseBegunInsideItsOwnCycleLeavesItWithoutPermission) {
    // The pause is over when the nested cycle returns; the round must still
    // not grant itself the permission again.
    auto service = Make([this] { ++pauseCount; });
    programRunning = true;
    timers.AdvanceMs(1);
    EXPECT_EQ(cycles, 1);
    EXPECT_FALSE(permitted);
    timers.AdvanceMs(10);
    EXPECT_EQ(cycles, 1);
}

TEST_F(ServiceTest, APendingPauseKeepsThePermissionWithdrawn) {
    auto service = Make();
    programRunning = true;
    paused = true;
    timers.AdvanceMs(1);
    EXPECT_EQ(cycles, 1);
    EXPECT_FALSE(permitted);
}

}  // namespace
