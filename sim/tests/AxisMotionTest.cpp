// Axis motion through status exchanges: speed word conversion, move
// complete, holds and stops, define home and reset.
#include <gtest/gtest.h>

#include "ControllerModel.h"
#include "SimTestSupport.h"

using namespace simtest;

namespace {

// 2000 mm/min at 1440 steps/mm is the jog word 864000 = 48000 steps/s,
// 720 steps in a 15 ms exchange.
constexpr int32_t Jog2000 = 864000;

std::array<AxisOrder, 4> XTo(int32_t target, int32_t speed = Jog2000) {
    return {AxisOrder{speed, target}, AxisOrder{}, AxisOrder{}, AxisOrder{}};
}

StatusAnswer Exchange(sim::ControllerModel& model, const std::array<AxisOrder, 4>& axes) {
    return DecodeStatus(model.HandleFrame(StatusFrame(axes)));
}

void Send(sim::ControllerModel& model, std::initializer_list<std::string> frames) {
    for (const auto& f : frames) model.HandleFrame(f);
}

}  // namespace

TEST(AxisMotion, JogSpeedWordMovesAtTheSpeedItStandsFor) {
    sim::ControllerModel model;
    // The target takes effect after this exchange's motion: no move yet.
    EXPECT_EQ(Exchange(model, XTo(100000)).first[0], 0);
    EXPECT_EQ(Exchange(model, XTo(100000)).first[0], 720);
    EXPECT_EQ(Exchange(model, XTo(100000)).first[0], 1440);
    // 4 s of exchanges: 2000 mm/min x 4 s / 60 = 133.33 mm = 192000 steps at 1440 steps/mm.
    sim::ControllerModel minute;
    for (int i = 0; i < 1 + 4000 / 15; ++i) Exchange(minute, XTo(1000000));
    EXPECT_EQ(minute.Chip(0).ChipPosition(), 720 * (4000 / 15));
}

TEST(AxisMotion, SlowSpeedsKeepTheFractionOfAStep) {
    sim::ControllerModel model;
    // Speed word 18 is one step per second: 66 exchanges of 15 ms are 990 ms.
    Exchange(model, XTo(-10, 18));
    for (int i = 0; i < 66; ++i) EXPECT_EQ(Exchange(model, XTo(-10, 18)).first[0], 0);
    EXPECT_EQ(Exchange(model, XTo(-10, 18)).first[0], -1);
}

TEST(AxisMotion, TimeStepIsSettable) {
    sim::ControllerModel model;
    model.SetTimeStepMs(30);
    Exchange(model, XTo(100000));
    EXPECT_EQ(Exchange(model, XTo(100000)).first[0], 1440);
    EXPECT_EQ(model.TimeUs(), 60000);
}

TEST(AxisMotion, AxisReachesItsTargetAndSetsMoveComplete) {
    sim::ControllerModel model;
    StatusAnswer s = Exchange(model, XTo(1000));
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
    s = Exchange(model, XTo(1000));
    EXPECT_EQ(s.first[0], 720);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
    s = Exchange(model, XTo(1000));
    EXPECT_EQ(s.first[0], 1000);
    EXPECT_EQ(s.second[0], 1000);
    EXPECT_EQ(s.status[0], sim::StatusMoveComplete);
    // The other axes stood at their targets all along.
    EXPECT_EQ(s.status[1], sim::StatusMoveComplete);
}

TEST(AxisMotion, NewTargetClearsMoveCompleteInTheVeryReply) {
    sim::ControllerModel model;
    ExchangeUntil(model, XTo(1000), [](const StatusAnswer& s) { return s.status[0] & sim::StatusMoveComplete; });
    StatusAnswer s = Exchange(model, XTo(1000));
    ASSERT_EQ(s.status[0] & sim::StatusMoveComplete, sim::StatusMoveComplete);
    s = Exchange(model, XTo(1001));
    EXPECT_EQ(s.first[0], 1000);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
    s = Exchange(model, XTo(1001));
    EXPECT_EQ(s.first[0], 1001);
    EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, sim::StatusMoveComplete);
}

TEST(AxisMotion, StoppedAxisStaysUntilItsTargetChanges) {
    // The hold word 1020, the abrupt stop 512, motor off 256, smooth stop 1024.
    for (int word : {1020, 512, 256, 1024}) {
        SCOPED_TRACE(word);
        sim::ControllerModel model;
        Exchange(model, XTo(100000));
        Exchange(model, XTo(100000));
        // The hold sequence: load trajectory, control word, start; no 32-bit value follows.
        Send(model, {CommandFrame(0, 31), DataWordFrame(1, word), CommandFrame(0, 1)});
        for (int i = 0; i < 5; ++i) {
            const StatusAnswer s = Exchange(model, XTo(100000));
            EXPECT_EQ(s.first[0], 720);
            EXPECT_EQ(s.status[0] & sim::StatusMoveComplete, 0);
        }
        EXPECT_TRUE(model.Chip(0).Stopped());
        Exchange(model, XTo(90000));
        EXPECT_EQ(Exchange(model, XTo(90000)).first[0], 1440);
    }
}

TEST(AxisMotion, InitialisationSequenceDoesNotStopTheAxis) {
    sim::ControllerModel model;
    Send(model, {CommandFrame(0, 31), DataWordFrame(1, 32), DataLongFrame(1, 1000), CommandFrame(0, 1)});
    Exchange(model, XTo(5000));
    EXPECT_EQ(Exchange(model, XTo(5000)).first[0], 720);
    EXPECT_EQ(model.Chip(0).Acceleration(), 1000);
    EXPECT_EQ(model.Chip(0).TrajectoryWord(), 32);
}

TEST(AxisMotion, DefineHomeMakesThePresentPositionZeroAndTheAxisStays) {
    sim::ControllerModel model;
    ExchangeUntil(model, XTo(1500), [](const StatusAnswer& s) { return s.first[0] == 1500; });
    Send(model, {CommandFrame(0, 2)});
    // The console keeps sending its old target: the axis does not chase it
    // in the new counts.
    for (int i = 0; i < 3; ++i) {
        const StatusAnswer s = Exchange(model, XTo(1500));
        EXPECT_EQ(s.first[0], 0);
        EXPECT_EQ(s.status[0], sim::StatusMoveComplete);
    }
    EXPECT_EQ(model.Chip(0).Physical(), 1500);
    Exchange(model, XTo(-100));
    EXPECT_EQ(Exchange(model, XTo(-100)).first[0], -100);
    EXPECT_EQ(model.Chip(0).Physical(), 1400);
}

TEST(AxisMotion, ChipResetZeroesCountsAndForgetsLoadedWords) {
    sim::ControllerModel model;
    Send(model, {CommandFrame(2, 27), DataWordFrame(3, 40), CommandFrame(2, 26), DataWordFrame(3, 400)});
    std::array<AxisOrder, 4> y{};
    y[1] = {Jog2000, 700};
    ExchangeUntil(model, y, [](const StatusAnswer& s) { return s.first[1] == 700; });
    EXPECT_EQ(model.Chip(1).FlagErrorLimit(), 40);
    EXPECT_EQ(model.Chip(1).StopErrorLimit(), 400);
    Send(model, {CommandFrame(2, 0)});
    EXPECT_EQ(Exchange(model, y).first[1], 0);
    EXPECT_EQ(model.Chip(1).FlagErrorLimit(), 0);
    EXPECT_EQ(model.Chip(1).Physical(), 700);
}

TEST(AxisMotion, FilterLoadTakesTheGainsItNames) {
    sim::ControllerModel model;
    Send(model, {CommandFrame(4, 30), DataWordFrame(5, 271), DataWordFrame(5, 11), DataWordFrame(5, 12),
                 DataWordFrame(5, 13), DataWordFrame(5, 200), CommandFrame(4, 4)});
    const sim::AxisChip z = model.Chip(2);
    EXPECT_EQ(z.FilterWord(), 271);
    EXPECT_EQ(z.Gain(0), 11);
    EXPECT_EQ(z.Gain(1), 12);
    EXPECT_EQ(z.Gain(2), 13);
    EXPECT_EQ(z.Gain(3), 200);
    // Only the integral gain (bit 2) named: the one word goes there.
    Send(model, {CommandFrame(4, 30), DataWordFrame(5, 0x0004), DataWordFrame(5, 77)});
    EXPECT_EQ(model.Chip(2).Gain(1), 77);
    EXPECT_EQ(model.Chip(2).Gain(0), 11);
}

// The drives follow their chips only while the servo-enable output (0x01) is
// on: the chip takes its target either way, the axis stands without it and
// goes on toward that target once it comes on again.
TEST(AxisMotion, AnAxisMovesOnlyWhileTheServoEnableOutputIsOn) {
    sim::ControllerModel model;
    const auto exchange = [&](int outputs) {
        return DecodeStatus(model.HandleFrame(StatusFrame(XTo(100000), outputs))).first[0];
    };
    exchange(0x01);
    EXPECT_EQ(exchange(0x01), 720);
    // The output byte of a frame takes effect for the time step after it.
    EXPECT_EQ(exchange(0x00), 1440);
    for (int outputs : {0x00, 0xFE, 0x08}) EXPECT_EQ(exchange(outputs), 1440) << outputs;
    EXPECT_EQ(model.Chip(0).Target(), 100000);
    EXPECT_EQ(exchange(0x01), 1440);
    EXPECT_EQ(exchange(0x09), 2160);
}
