// The handwheel of the real console against the simulated controller: the
// counter read from ports 14 and 15, the targets and speeds it sends, the
// counter reset, the rebase and the label.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ProgramMachine.h"
#include "WireBytes.h"

namespace {

constexpr uint8_t kNoKey = 252;
constexpr uint8_t kWheelOnKey = 80;
const std::string kCounterReset = "65 0C 00";

class Handwheel : public ProgramMachine {
protected:
    // 1000 steps per mm, wheel division 4 (the default), key port 8; the
    // wheel switched on with its pendant key, the frame log cleared.
    TControl_Unit& StartWheelOn(uint8_t selector, const std::string& general = {}, const std::string& convert = "1") {
        TControl_Unit& c = StartConnected(selector, general, convert);
        model.SetKey(kWheelOnKey);
        EXPECT_TRUE(PumpUntil([&] { return c.Handwheel.On(); }));
        model.SetKey(kNoKey);
        EXPECT_TRUE(PumpUntil([&] { return c.Pendant.LastKeyCode() == kNoKey && !c.Handwheel.RefreshOwed(); }));
        model.Log().Clear();
        return c;
    }
    TControl_Unit& StartConnected(uint8_t selector, const std::string& general, const std::string& convert) {
        model.SetWheelMultiplier(selector);
        std::string offsets;
        for (const char* row : {"Comm", "G54", "G55", "G56", "G57", "G58"})
            for (const char* axis : {"X", "Y", "Z", "A"}) offsets += std::string(row) + axis + "=0\r\n";
        WriteParameters("CWheel_On=80\r\n" + general + offsets, "N_Pulses_unit=1000\r\nConvert=" + convert + "\r\n");
        TControl_Unit& c = Start();
        EXPECT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
        c.ConnectMachine();
        EXPECT_TRUE(c.Session.Connected());
        return c;
    }
    int32_t LastTarget(int axis) {
        const std::vector<Exchange> sent = Exchanges();
        return sent.empty() ? std::numeric_limits<int32_t>::min() : sent.back().chipTarget[axis];
    }
    bool TargetBecomes(int axis, int32_t steps) {
        return PumpUntil([&] { return LastTarget(axis) == steps; });
    }
    int CounterResets() {
        const std::vector<std::string> chip = Hexes(ChipFrames());
        return static_cast<int>(std::count(chip.begin(), chip.end(), kCounterReset));
    }
};

struct WheelCase {
    const char* name;
    uint8_t selector;     // pendant byte bits 0-1
    const char* convert;  // of every axis
    int counts;
    int32_t steps;        // beyond the base
    const char* label;
};
void PrintTo(const WheelCase& k, std::ostream* out) { *out << k.name; }

class WheelFormula : public Handwheel, public ::testing::WithParamInterface<WheelCase> {};

// One count group of Wheel_Div counts moves the axis by the multiplier in
// thousandths of a millimetre, or ten-thousandths of an inch; the speed is
// Max_G00_Vel x 65535.
TEST_P(WheelFormula, MovesTheSelectedAxisByTheCountsTimesTheMultiplier) {
    const WheelCase& k = GetParam();
    TControl_Unit& c = StartWheelOn(k.selector, "Max_G00_Vel=8000\r\n", k.convert);
    EXPECT_EQ(c.Lwheel.Caption(), k.label);
    model.AddWheelCounts(k.counts);
    if (k.steps == 0) {
        ASSERT_TRUE(MoreExchanges(20));
        EXPECT_EQ(DistinctTargets(0), std::vector<int32_t>{0});
        return;
    }
    ASSERT_TRUE(TargetBecomes(0, k.steps));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, k.steps}));
    EXPECT_EQ(Exchanges().back().speed[0], 8000 * 65535);
    EXPECT_EQ(DistinctTargets(1), std::vector<int32_t>{0});
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].Position == k.steps; }));
}

INSTANTIATE_TEST_SUITE_P(
    Multipliers, WheelFormula,
    ::testing::Values(WheelCase{"Times1", 1, "1", 40, 10, "X x 0.001"},
                      WheelCase{"Times10", 2, "1", 40, 100, "X x 0.01"},
                      WheelCase{"Times100", 3, "1", 40, 1000, "X x 0.1"},
                      WheelCase{"Times10Backwards", 2, "1", -4, -10, "X x 0.01"},
                      WheelCase{"Times10InInches", 2, "25.4", 40, 254, "X x 0.001"},
                      WheelCase{"Times100InInchesBackwards", 3, "25.4", -40, -2540, "X x 0.01"},
                      WheelCase{"Off", 0, "1", 40, 0, "Off"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count beyond 32000 clears the counter and rebases without moving; the
// next counts go on from the present target.
TEST_F(Handwheel, ACountBeyond32000ClearsTheCounterAndRebases) {
    StartWheelOn(2);
    model.AddWheelCounts(40);
    ASSERT_TRUE(TargetBecomes(0, 100));
    model.AddWheelCounts(32001 - 40);
    ASSERT_TRUE(PumpUntil([&] { return CounterResets() == 1; }));
    EXPECT_EQ(model.WheelCounter(), 0);
    model.AddWheelCounts(-8);
    ASSERT_TRUE(TargetBecomes(0, 80));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 100, 80}));
}

// Turning the selector to another axis rebases on that axis: counts that
// came with the turn do not carry it to the other axis's place.
TEST_F(Handwheel, TurningTheSelectorToAnotherAxisMovesItFromItsOwnPlace) {
    StartWheelOn(2);
    model.AddWheelCounts(440);
    ASSERT_TRUE(TargetBecomes(0, 1100));
    sim::InputChange turn;
    turn.exchange = StatusExchanges() + 1;
    turn.wheel_axis = 1;
    turn.wheel_counts = 40;
    model.AddInputChange(turn);
    ASSERT_TRUE(PumpUntil([&] { return CounterResets() == 1; }));
    ASSERT_TRUE(MoreExchanges(5));
    model.AddWheelCounts(40);
    ASSERT_TRUE(TargetBecomes(1, 100));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 100}));
    EXPECT_EQ(LastTarget(0), 1100);
}

// A counter byte that does not come is no count: the step waits for the
// next good read instead of moving to a count made of a fallback byte.
TEST_F(Handwheel, AFailedCounterReadMovesNothing) {
    StartWheelOn(2);
    model.AddAnswerFault({sim::FaultKind::NoAnswer, 1, sim::ReadPortByteStart, 0});
    model.AddWheelCounts(300);  // 0x012C: the low byte alone would be 44 counts
    ASSERT_TRUE(TargetBecomes(0, 750));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 750}));
}

// Max_G00_Vel x 65535 above the speed word's range is sent as its largest
// value, never as a wrapped negative speed.
TEST_F(Handwheel, TheSpeedIsHeldToTheSpeedWordsRange) {
    StartWheelOn(2, "Max_G00_Vel=40000\r\n");
    model.AddWheelCounts(40);
    ASSERT_TRUE(TargetBecomes(0, 100));
    EXPECT_EQ(Exchanges().back().speed[0], std::numeric_limits<int32_t>::max());
}

// A wheel division of 0 would divide every count by zero: the wheel is
// switched off with a message, and nothing moves.
TEST_F(Handwheel, AWheelDivisionOfZeroSwitchesTheWheelOff) {
    TControl_Unit& c = StartConnected(2, "Wheel_Div=0\r\n", "1");
    model.Log().Clear();
    model.AddWheelCounts(40);
    model.SetKey(kWheelOnKey);
    ASSERT_TRUE(PumpUntil([&] { return c.Edit1.Text() == "Wheel division is 0, Wheel OFF"; }));
    model.SetKey(kNoKey);
    EXPECT_FALSE(c.Handwheel.On());
    EXPECT_FALSE(c.Lwheel.Visible());
    ASSERT_TRUE(MoreExchanges(5));
    EXPECT_EQ(DistinctTargets(0), std::vector<int32_t>{0});
    for (const auto& shown : dialogs.shown) EXPECT_NE(shown.type, MsgType::Error) << shown.text;
}

// Every Reset clears the counter and rebases, with the wheel on or off.
TEST_F(Handwheel, AResetClearsTheCounterOnce) {
    TControl_Unit& c = StartWheelOn(2);
    c.Handwheel.SwitchOff();
    c.ResetMachine();
    EXPECT_EQ(CounterResets(), 1);
    EXPECT_FALSE(c.Handwheel.RefreshOwed());
}

}  // namespace
