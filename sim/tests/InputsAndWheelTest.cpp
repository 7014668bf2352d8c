// Input bytes (machine ready, handwheel axis, pendant keyboard and door),
// the handwheel counter ports and inputs changed at a stated exchange.
#include <gtest/gtest.h>

#include "ControllerModel.h"
#include "SimTestSupport.h"

using namespace simtest;

TEST(Handwheel, CountsAreReadThroughPorts14And15AndClearedThroughPort12) {
    sim::ControllerModel model;
    model.AddWheelCounts(300);  // 0x012C
    // Port 14 gives the high byte and port 15 the low byte of the 16-bit counter.
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(14)), Bytes({0x01, 14, 0x01}));
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(15)), Bytes({0x01, 15, 0x2C}));
    model.AddWheelCounts(-302);  // -2 = 0xFFFE
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(14)), Bytes({0x01, 14, 0xFF}));
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(15)), Bytes({0x01, 15, 0xFE}));
    // Only command 0 on port 12 clears it.
    model.HandleFrame(CommandFrame(12, 5));
    EXPECT_EQ(model.WheelCounter(), -2);
    model.HandleFrame(CommandFrame(12, 0));
    EXPECT_EQ(model.WheelCounter(), 0);
    EXPECT_EQ(model.HandleFrame(ReadPortFrame(15)), Bytes({0x01, 15, 0x00}));
}

TEST(Handwheel, CounterWrapsAsA16BitCounter) {
    sim::ControllerModel model;
    model.AddWheelCounts(32767);
    model.AddWheelCounts(1);
    // 32767 + 1 wraps to -32768 as a signed 16-bit value would, with no saturation.
    EXPECT_EQ(model.WheelCounter(), -32768);
}

TEST(InputBytes, MachineReadyAndWheelAxisBits) {
    sim::ControllerModel model;
    EXPECT_EQ(model.InputB(), 0x2F);
    // From 0x2F, wheel axis 2 sets 0x80 (0xAF) and machine ready lost clears 0x20 (0x8F); the
    // status answer's B byte carries the same value.
    model.SetWheelAxis(2);
    EXPECT_EQ(model.InputB(), 0xAF);
    model.SetMachineReady(false);
    EXPECT_EQ(model.InputB(), 0x8F);
    EXPECT_EQ(DecodeStatus(model.HandleFrame(StatusFrame({}))).b, 0x8F);
}

TEST(InputBytes, PendantKeyboardByteGoesWhereTheKeyPortSays) {
    struct Case {
        uint8_t key_port;
        uint8_t key;
        uint8_t multiplier;
        uint8_t door_code;
        bool door_closed;
        uint8_t a, c;
    };
    const Case cases[] = {
        {8, 252, 0, 0, true, 0xFC, 0xFF},    // no key
        {8, 44, 2, 0, true, 0x2E, 0xFF},     // key 44, multiplier x10
        {12, 44, 3, 0, true, 0xFF, 0x2F},    // on input C
        {8, 252, 1, 248, true, 0xF9, 0xFF},  // door closed reads as its code
        {8, 252, 1, 248, false, 0xFD, 0xFF}, // door open: no code
        {8, 44, 0, 248, true, 0x2C, 0xFF},   // a key hides the door code
    };
    // The code byte is the key plus the multiplier, e.g. key 44 with multiplier 2 gives 0x2E. With
    // no key (252) and the door closed it is the door code plus the multiplier, 248 + 1 = 0xF9,
    // and an open door leaves 252 + 1 = 0xFD. Key port 8 puts the byte on A and port 12 on C; the
    // other byte reads 0xFF.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        sim::ControllerModel model;
        model.SetPendant({c.key_port, c.key, c.multiplier, c.door_code, c.door_closed});
        const StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame({})));
        EXPECT_EQ(s.a, c.a);
        EXPECT_EQ(s.c, c.c);
    }
}

TEST(InputBytes, ChangesTakeEffectAtTheStatedExchange) {
    sim::ControllerModel model;
    sim::InputChange key;
    key.exchange = 3;
    key.key_code = 44;
    key.machine_ready = false;
    model.AddInputChange(key);
    sim::InputChange wheel;
    wheel.exchange = 4;
    wheel.wheel_counts = 40;
    model.AddInputChange(wheel);
    // A change for exchange n is applied before the n-th status answer is built, so the third
    // answer already shows key 44 (0x2C) and ready cleared, and the wheel counts land on the
    // fourth.
    for (int exchange = 1; exchange <= 4; ++exchange) {
        SCOPED_TRACE(exchange);
        const StatusAnswer s = DecodeStatus(model.HandleFrame(StatusFrame({})));
        EXPECT_EQ(s.a, exchange < 3 ? 0xFC : 0x2C);
        EXPECT_EQ(s.b & sim::InputBMachineReady, exchange < 3 ? sim::InputBMachineReady : 0);
        EXPECT_EQ(model.WheelCounter(), exchange < 4 ? 0 : 40);
        // Other frames do not count as exchanges.
        model.HandleFrame(CommandFrame(0, 1));
    }
    EXPECT_EQ(model.StatusExchanges(), 4);
}
