// The homing road the console drives: approach the switch, leave it, arm
// the index capture, read the index back, define home there.
#include <gtest/gtest.h>

#include "ControllerModel.h"
#include "SimTestSupport.h"

using namespace simtest;

namespace {

constexpr int32_t Jog = 864000;     // 720 steps per exchange
constexpr int32_t HomeVel = 18000;  // 15 steps per exchange

class Homing : public ::testing::Test {
protected:
    void SetUp() override {
        sim::AxisSettings x;
        x.home_switch = {true, -5000, -1};  // pressed at or below -5000
        x.index = {2000, 300};              // marks at ..., -5700, -3700, -1700, 300, ...
        ASSERT_TRUE(model.SetAxisSettings(0, x));
    }
    StatusAnswer ExchangeX(int32_t speed, int32_t target) {
        return DecodeStatus(model.HandleFrame(StatusFrame({AxisOrder{speed, target}, {}, {}, {}})));
    }
    sim::ControllerModel model;
};

}  // namespace

TEST_F(Homing, ApproachFindsTheActiveLowSwitch) {
    StatusAnswer s = ExchangeX(Jog, -10000000);
    EXPECT_EQ(s.b & 0x01, 0x01);  // released reads 1
    int32_t last = 0;
    for (int i = 0; i < 100 && (s.b & 0x01); ++i) {
        last = s.first[0];
        s = ExchangeX(Jog, -10000000);
    }
    ASSERT_EQ(s.b & 0x01, 0);
    // The bit goes low in the first answer whose position is at the switch.
    EXPECT_GT(last, -5000);
    EXPECT_LE(s.first[0], -5000);
    EXPECT_EQ(s.b & 0x0E, 0x0E);  // the other switches stay released
}

TEST_F(Homing, WholeSequenceCapturesTheIndexAndDefinesHomeThere) {
    int32_t pos = 0;
    ExchangeUntil(model, {AxisOrder{Jog, -10000000}, {}, {}, {}}, [&](const StatusAnswer& s) {
        pos = s.first[0];
        return (s.b & 0x01) == 0;
    });
    // Leave the switch slowly in the home direction.
    const int32_t away = pos + 10000000;
    ExchangeX(HomeVel, away);
    for (int i = 0; i < 10000; ++i) {
        const StatusAnswer s = ExchangeX(HomeVel, away);
        if (s.b & 0x01) {
            pos = s.first[0];
            break;
        }
    }
    EXPECT_GT(pos, -5000);
    // The index was never armed: crossing marks while leaving captured none.
    EXPECT_EQ(model.Chip(0).StatusByte() & sim::StatusIndexCaptured, 0);

    model.HandleFrame(DirectModeFrame(true));
    model.HandleFrame(CommandFrame(0, 29));
    model.HandleFrame(DataWordFrame(1, 0));
    model.HandleFrame(CommandFrame(0, 3));
    model.HandleFrame(DirectModeFrame(false));
    StatusAnswer s;
    for (int i = 0; i < 10000; ++i) {
        s = ExchangeX(HomeVel, away);
        if (s.status[0] & sim::StatusIndexCaptured) break;
    }
    ASSERT_TRUE(s.status[0] & sim::StatusIndexCaptured);
    EXPECT_GE(s.first[0], -3700);

    // Read back with command 9: -3700 = FF FF F1 8C, sum 0x7B.
    EXPECT_EQ(model.HandleFrame(ReadLongFrame(0, 9)), Bytes({0x7B, 0x00, 0xFF, 0xFF, 0xF1, 0x8C}));

    ExchangeUntil(model, {AxisOrder{HomeVel, -3700}, {}, {}, {}},
                  [](const StatusAnswer& a) { return a.first[0] == -3700; });
    model.HandleFrame(CommandFrame(0, 2));   // define home
    model.HandleFrame(CommandFrame(0, 31));  // load trajectory
    model.HandleFrame(DataWordFrame(1, 512));
    model.HandleFrame(CommandFrame(0, 1));
    s = ExchangeX(HomeVel, 0);
    EXPECT_EQ(s.first[0], 0);
    s = ExchangeX(HomeVel, 0);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, sim::StatusMoveComplete);
    EXPECT_EQ(model.Chip(0).Physical(), -3700);
}

TEST_F(Homing, ResetInterruptsClearsTheCaptureOnlyWhenItsBitIsZero) {
    model.HandleFrame(CommandFrame(0, 3));
    ExchangeUntil(model, {AxisOrder{Jog, 1000}, {}, {}, {}},
                  [](const StatusAnswer& s) { return s.status[0] & sim::StatusIndexCaptured; }, 10);
    ASSERT_EQ(model.HandleFrame(ReadLongFrame(0, 9)), Bytes({0x2D, 0, 0, 0, 0x01, 0x2C}));  // 300
    model.HandleFrame(CommandFrame(0, 29));
    model.HandleFrame(DataWordFrame(1, 0x0008));
    EXPECT_TRUE(model.Chip(0).StatusByte() & sim::StatusIndexCaptured);
    model.HandleFrame(CommandFrame(0, 29));
    model.HandleFrame(DataWordFrame(1, 4));  // the initialisation's word
    EXPECT_FALSE(model.Chip(0).StatusByte() & sim::StatusIndexCaptured);
}

TEST(IndexCapture, MarkCapturedInBothDirectionsIncludingLandingOnIt) {
    struct Case {
        int64_t start, target, captured;  // physical steps
    };
    for (const Case c : {Case{0, 300, 300}, Case{0, 5000, 300}, Case{-1200, -2000, -1700}, Case{0, -1700, -1700}}) {
        SCOPED_TRACE(c.target);
        sim::ControllerModel m;
        sim::AxisSettings x;
        x.index = {2000, 300};
        x.power_on_steps = c.start;  // the chip counts from 0 there
        ASSERT_TRUE(m.SetAxisSettings(0, x));
        m.HandleFrame(CommandFrame(0, 3));
        ExchangeUntil(m, {AxisOrder{Jog, static_cast<int32_t>(c.target - c.start)}, {}, {}, {}},
                      [](const StatusAnswer& s) { return s.status[0] & sim::StatusMoveComplete; }, 50);
        ASSERT_TRUE(m.Chip(0).StatusByte() & sim::StatusIndexCaptured);
        EXPECT_EQ(m.Chip(0).IndexValue(), c.captured - c.start);
        EXPECT_FALSE(m.Chip(0).IndexArmed());
    }
}
