// The console's own moves meeting a soft limit, read from the frames on the
// line: GET refuses a rack move beyond a limit before any axis goes there,
// and a touch that plunges past a limit is held by the machine cycle. Each
// ends with the axis and the limit in the status line, and nothing moves
// further.
//
// The rack is that of the tool-change tests: tool 1 (in the spindle) at X10
// Y20, the places 5 mm apart along -Y, tools put down and picked up at Z-15.
// X, Y and Z count as homed, so that their soft limits hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "Offsets.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr uint8_t kUnclamp = 0x20;

const std::string kRack =
    "Current_tool=1\r\nToolHomeX=10\r\nToolHomeY=20\r\nToolHomeZ=-15\r\nToolOffsetX=0\r\nToolOffsetY=-5\r\n"
    "ToolOffsetZ=5\r\nRowOffsetX=-4\r\nRowOffsetY=-2\r\nMaxToolRow1=2\r\nSensorFeed=5000\r\nlong1=7\r\n";

class SoftLimitStops : public ProgramMachine {
protected:
    // `limits`: the soft limits of every axis, in the axis sections.
    TControl_Unit& StartHomed(const std::string& limits) {
        TControl_Unit& c = StartConnected(kRack, "1000", limits);
        for (int n : {kX, kY, kZ}) c.Axes[n].Homed = true;
        return c;
    }

    bool OutputEverSwitched(uint8_t bit) {
        for (const Exchange& e : Exchanges())
            if (e.outputs & bit) return true;
        return false;
    }

    bool FileHolds(const std::string& line) {
        return dir.Read("Tavrel_Parameters.ini").find(line + "\r\n") != std::string::npos;
    }
};

struct RackBeyondALimit {
    const char* name;
    std::string limits;
    std::string statusLine;
    // The chip targets each axis was sent, in order, repeats dropped.
    std::vector<int32_t> x, y, z;
};

class GetMeetsASoftLimit : public SoftLimitStops, public ::testing::WithParamInterface<RackBeyondALimit> {};

// GET puts tool 1 back and fetches tool 3. A rack place or height beyond a
// limit is refused before that move: the axes stay where the last move left
// them, the tool is not released, and after the closing Reset the status
// line names the axis and the limit.
TEST_P(GetMeetsASoftLimit, EndsBeforeTheMoveAndSaysWhichLimit) {
    const RackBeyondALimit& k = GetParam();
    TControl_Unit& c = StartHomed(k.limits);
    c.next_tool.SetText("3");
    model.Log().Clear();
    c.GET_Tool.Click();

    EXPECT_EQ(c.Edit1.Text(), k.statusLine);
    ASSERT_TRUE(MoreExchanges(10));
    EXPECT_EQ(DistinctTargets(kX), k.x);
    EXPECT_EQ(DistinctTargets(kY), k.y);
    EXPECT_EQ(DistinctTargets(kZ), k.z);
    EXPECT_FALSE(HoldSent());
    EXPECT_FALSE(OutputEverSwitched(kUnclamp));
    EXPECT_EQ(model.Chip(kX).Physical(), k.x.back());
    EXPECT_EQ(model.Chip(kY).Physical(), k.y.back());
    EXPECT_EQ(model.Chip(kZ).Physical(), k.z.back());
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 1);
    EXPECT_TRUE(FileHolds("Current_tool=1"));
    EXPECT_FALSE(c.Run.ToolChangeActive());
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, GetMeetsASoftLimit,
    ::testing::Values(
        // X and Y reach tool 1's place; Z is not sent down to the rack.
        RackBeyondALimit{"RackHeightBelowZsMinusLimit", "Limit_Neg=-10000\r\n", "Z soft limit -10 mm: tool change ended",
                         {0, 10000}, {0, 20000}, {0}},
        // Nothing moves: X would pass its limit on the way to the rack.
        RackBeyondALimit{"RackPlaceBeyondXsPlusLimit", "Limit_pos=8500\r\n",
                         "X soft limit 8.5 mm: tool change ended", {0}, {0}, {0}}),
    CaseName{});

struct TouchBeyondALimit {
    const char* name;
    void (*start)(TControl_Unit&);
    std::string statusLine;
};

class TouchMeetsASoftLimit : public SoftLimitStops, public ::testing::WithParamInterface<TouchBeyondALimit> {};

// No sensor and no part below: the 300 mm plunge passes Z's limit at -10 mm
// and the machine cycle holds it. The touch ends there: Z is not lifted
// again, no length is stored, and the status line names the limit.
TEST_P(TouchMeetsASoftLimit, IsHeldAtTheLimitAndSaysWhichLimit) {
    const TouchBeyondALimit& k = GetParam();
    TControl_Unit& c = StartHomed("Limit_Neg=-10000\r\n");
    model.Log().Clear();
    k.start(c);

    EXPECT_EQ(c.Edit1.Text(), k.statusLine);
    ASSERT_TRUE(MoreExchanges(10));
    const std::optional<size_t> afterHold = RecordAfterHold();
    ASSERT_TRUE(afterHold.has_value());
    const std::vector<Exchange> after = Exchanges(*afterHold);
    ASSERT_FALSE(after.empty());
    const int32_t heldAt = after.front().chipTarget[kZ];
    EXPECT_LT(heldAt, -10000);
    EXPECT_GT(heldAt, -20000);
    for (const Exchange& e : after) {
        EXPECT_EQ(e.chipTarget[kZ], heldAt);
        EXPECT_EQ(e.chipTarget[kX], 0);
        EXPECT_EQ(e.chipTarget[kY], 0);
    }
    EXPECT_EQ(model.Chip(kZ).Physical(), heldAt);
    EXPECT_EQ(c.Params.GeneralParams.ToolLength[1], 7);
    EXPECT_TRUE(FileHolds("long1=7"));
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TouchMeetsASoftLimit,
    ::testing::Values(
        TouchBeyondALimit{"AutoToolMeasure",
                          [](TControl_Unit& c) {
                              c.Measure_enable.SetChecked(true);
                              c.AutoToolMeasure.SetChecked(true);
                              c.Measure_tool_length.Click();
                          },
                          "Z soft limit -10 mm: tool measuring ended"},
        TouchBeyondALimit{"OffsetsWindowZTouch",
                          [](TControl_Unit&) {
                              Offsets->SensorCheck.SetChecked(true);  // shows the "Z -" button
                              Offsets->NegativeZ.Click();
                          },
                          "Z soft limit -10 mm: probe cycle ended"}),
    CaseName{});

}  // namespace
