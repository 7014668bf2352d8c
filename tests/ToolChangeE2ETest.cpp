// Tool changes against the simulated controller, read from the frames on the
// line: M6 in a program, GET from the spindle panel, both refusing tools the
// rack has no place for, and the tool-length measuring with "Auto" on a tool
// sensor placed where the spindle stands.
//
// The rack is small, so that its moves take a few exchanges: tool 1 at X10
// Y20, the places 5 mm apart along -Y, two in the first row, the second row
// from 4 mm toward -X and 2 mm toward -Y of tool 1's place on; tools are put
// down and picked up at Z-15 and the spindle lifts to Z-10 after a release.
// Tool 1 is in the spindle at the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NamedCases.h"
#include "Offsets.h"
#include "ProgramMachine.h"
#include "RunMDI.h"
#include "VDigitize.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr uint8_t kUnclamp = 0x20;

const std::string kRack =
    "Current_tool=1\r\nToolHomeX=10\r\nToolHomeY=20\r\nToolHomeZ=-15\r\nToolOffsetX=0\r\nToolOffsetY=-5\r\n"
    "ToolOffsetZ=5\r\nRowOffsetX=-4\r\nRowOffsetY=-2\r\nMaxToolRow1=2\r\nSensorFeed=5000\r\n";

// Where the axes stood, in chip counts, each time output 6 (the release)
// switched.
struct ClampSwitch {
    bool released;
    int32_t x, y, z;
    bool operator==(const ClampSwitch&) const = default;
};

void PrintTo(const ClampSwitch& s, std::ostream* out) {
    *out << (s.released ? "released at " : "clamped at ") << s.x << " " << s.y << " " << s.z;
}

class ToolChanges : public ProgramMachine {
protected:
    TControl_Unit& StartWithRack(const std::string& general = {}) { return StartConnected(general + kRack); }

    std::vector<ClampSwitch> ClampSwitches() {
        std::vector<ClampSwitch> switches;
        bool released = false;
        for (const Exchange& e : Exchanges()) {
            const bool now = (e.outputs & kUnclamp) != 0;
            if (now == released) continue;
            released = now;
            switches.push_back({now, e.chipPosition[kX], e.chipPosition[kY], e.chipPosition[kZ]});
        }
        return switches;
    }

    // GET of tool 3 with tool 1 in the spindle, from X0 Y0 Z0: tool 1 back
    // to its place (X10 Y20), tool 3 from X6 Y18, X and Y back where they stood.
    void ExpectGetFromTool1ToTool3OnTheLine() {
    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{0, 10000, 6000, 0}));
    EXPECT_EQ(DistinctTargets(kY), (std::vector<int32_t>{0, 20000, 18000, 0}));
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, -15000, -10000, -15000, 0}));
    EXPECT_EQ(ClampSwitches(), (std::vector<ClampSwitch>{{true, 10000, 20000, -15000}, {false, 6000, 18000, -15000}}));
    }

    bool FileHolds(const std::string& line) {
        return dir.Read("Tavrel_Parameters.ini").find(line + "\r\n") != std::string::npos;
    }
};

// Tool 1 goes back to its place (X10 Y20) and tool 3, the second row's first,
// comes from X6 Y18; the program goes on at the M6 block's X3 Y4.
TEST_F(ToolChanges, M6InAProgramPutsTheToolBackFetchesTheCalledOneAndGoesOnAtTheBlocksXY) {
    TControl_Unit& c = StartWithRack();
    Open(c, "G00 X3 Y4\r\nT3 M6\r\nG00 X7\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));

    EXPECT_EQ(DistinctTargets(kX), (std::vector<int32_t>{0, 3000, 10000, 6000, 3000, 7000}));
    EXPECT_EQ(DistinctTargets(kY), (std::vector<int32_t>{0, 4000, 20000, 18000, 4000}));
    EXPECT_EQ(DistinctTargets(kZ), (std::vector<int32_t>{0, -15000, -10000, -15000, 0}));
    EXPECT_EQ(ClampSwitches(), (std::vector<ClampSwitch>{{true, 10000, 20000, -15000}, {false, 6000, 18000, -15000}}));
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 3);
    EXPECT_EQ(c.Current_tool.Caption(), "3");
    EXPECT_TRUE(FileHolds("Current_tool=3"));
    EXPECT_EQ(model.Chip(kX).Physical(), 7000);
    EXPECT_TRUE(dialogs.shown.empty());
}

// GET's rack places are machine positions, whatever the work offset (G54 X
// at 2 mm); X and Y come back to where they stood.
TEST_F(ToolChanges, GetPutsTheToolBackFetchesTheNextAndReturnsXY) {
    TControl_Unit& c = StartWithRack("G54X=2\r\n");
    c.next_tool.SetText("3");
    model.Log().Clear();
    c.GET_Tool.Click();

    ExpectGetFromTool1ToTool3OnTheLine();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 3);
    EXPECT_EQ(c.Current_tool.Caption(), "3");
    EXPECT_TRUE(FileHolds("Current_tool=3"));
    EXPECT_FALSE(c.Run.ToolChangeActive());
    EXPECT_FALSE(c.Run.PositioningWaited());
    EXPECT_EQ(model.Chip(kX).Physical(), 0);
    EXPECT_EQ(model.Chip(kZ).Physical(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Empty spindle: it is opened at Z0 before the fetch; next tool 0 puts the
// tool back and clamps the empty spindle at Z0.
TEST_F(ToolChanges, GetWithAnEmptySpindleOpensItFirstAndWithToolZeroClampsItEmpty) {
    TControl_Unit& c = StartWithRack();
    c.Params.GeneralParams.Current_tool = 0;
    c.next_tool.SetText("2");
    model.Log().Clear();
    c.GET_Tool.Click();
    EXPECT_EQ(ClampSwitches(), (std::vector<ClampSwitch>{{true, 0, 0, 0}, {false, 10000, 15000, -15000}}));
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 2);

    c.next_tool.SetText("0");
    model.Log().Clear();
    c.GET_Tool.Click();
    EXPECT_EQ(ClampSwitches(), (std::vector<ClampSwitch>{{true, 10000, 15000, -15000}, {false, 10000, 15000, 0}}));
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 0);
    EXPECT_TRUE(FileHolds("Current_tool=0"));
}

struct GetInterruption {
    const char* name;
    bool (*when)(const TControl_Unit&);
    void (*act)(TControl_Unit&);
    int32_t lastZ;  // the last Z target sent
};

void PrintTo(const GetInterruption& k, std::ostream* out) { *out << k.name; }

class GetInterrupted : public ToolChanges, public ::testing::WithParamInterface<GetInterruption> {};

// A Reset or a spindle started by hand once the spindle stands over tool 1's
// place at rack height, or a HOLD on the way there, ends the change: the tool
// is never released, no further target is sent, and the closing Reset leaves
// the spindle stopped and the tool clamped.
TEST_P(GetInterrupted, BeforeTheReleaseReleasesNothingAndMovesNoFurther) {
    const GetInterruption& k = GetParam();
    TControl_Unit& c = StartWithRack();
    c.Overrides.SetRapid(10);  // a slow way to the rack: time to act on it
    c.next_tool.SetText("3");
    model.Log().Clear();
    WhenThen([&] { return k.when(c); }, [&] { k.act(c); });
    c.GET_Tool.Click();

    EXPECT_TRUE(ClampSwitches().empty());
    for (int32_t x : DistinctTargets(kX)) EXPECT_NE(x, 6000);  // tool 3's place
    EXPECT_EQ(DistinctTargets(kZ).back(), k.lastZ);
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 1);
    EXPECT_TRUE(FileHolds("Current_tool=1"));
    EXPECT_FALSE(c.Outputs.SpindleOn());
    EXPECT_FALSE(c.Run.ToolChangeActive());
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(Exchanges().back().outputs & (kUnclamp | 0x08), 0);
}

bool AtRackHeight(const TControl_Unit& c) { return c.Axes[kZ].Position == -15000; }
bool OnTheWayToTheRack(const TControl_Unit& c) { return c.Axes[kX].Position > 2000; }

INSTANTIATE_TEST_SUITE_P(
    Interruptions, GetInterrupted,
    ::testing::Values(
        GetInterruption{"ResetAtRackHeight", AtRackHeight, [](TControl_Unit& c) { c.Reset_button.Click(); }, -15000},
        GetInterruption{"SpindleStartedAtRackHeight", AtRackHeight, [](TControl_Unit& c) { c.F2_button.Click(); },
                        -15000},
        GetInterruption{"HoldOnTheWay", OnTheWayToTheRack, [](TControl_Unit& c) { c.Button14.Click(); }, 0}),
    [](const ::testing::TestParamInfo<GetInterruption>& info) { return std::string(info.param.name); });

// RUN during GET runs its own Reset, which ends the change; the program it
// starts runs to its end instead of being ended by the change's closing Reset.
TEST_F(ToolChanges, RunDuringGetEndsTheChangeAndTheProgramRuns) {
    TControl_Unit& c = StartWithRack();
    Open(c, "G00 X1 Y2\r\nY30\r\nM30\r\n");
    c.Overrides.SetRapid(10);
    c.next_tool.SetText("3");
    model.Log().Clear();
    WhenThen([&] { return c.Axes[kX].Position > 2000; }, [&] { c.Run_button.Click(); });
    c.GET_Tool.Click();

    ASSERT_TRUE(PumpUntil([&] { return !c.Run.ProgramRunning(); }, 30000));
    EXPECT_TRUE(ClampSwitches().empty());
    EXPECT_EQ(DistinctTargets(kX).back(), 1000);
    EXPECT_EQ(DistinctTargets(kY).back(), 30000);
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(model.Chip(kX).Physical(), 1000);
    EXPECT_EQ(model.Chip(kY).Physical(), 30000);
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 1);
}

using named_cases::PrintTo;

struct StartedDuringGet {
    const char* name;
    // The window shown and filled before GET; files go beside `base`.
    std::function<void(TControl_Unit&, const std::string& base)> prepare;
    std::function<void(TControl_Unit&)> start;
};

class ProbingDuringGet : public ToolChanges, public ::testing::WithParamInterface<StartedDuringGet> {};

// A probe cycle or the digitizer's Start clicked on the way to the rack is
// refused with its reason, and the frames on the line are those of the change
// alone: the same targets, the tool released and clamped at the rack places.
// (Run beside the change, the probing moves took the axes elsewhere and the
// change released the tool there.) Measure is off then: the change's Reset
// unticks its box.
TEST_P(ProbingDuringGet, IsRefusedAndTheChangeGoesOnAlone) {
    const StartedDuringGet& k = GetParam();
    TControl_Unit& c = StartWithRack();
    k.prepare(c, dir.File("part"));
    c.next_tool.SetText("3");
    model.Log().Clear();
    std::string status;
    WhenThen([&] { return c.Axes[kX].Position > 2000; },
             [&] {
                 k.start(c);
                 status = c.Edit1.Text();
             });
    c.GET_Tool.Click();

    EXPECT_EQ(status, "Must not be Changing Tool");
    ExpectGetFromTool1ToTool3OnTheLine();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 3);
    EXPECT_FALSE(c.Run.ToolChangeActive());
    ASSERT_TRUE(MoreExchanges(3));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(model.Chip(n).Physical(), 0) << n;
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProbingDuringGet,
    ::testing::Values(
        StartedDuringGet{"ProbeCycleXPlus", [](TControl_Unit&, const std::string&) { Offsets->SensorCheck.SetChecked(true); },
                         [](TControl_Unit&) { Offsets->PositiveX.Click(); }},
        StartedDuringGet{"ProbeCycleZTouch", [](TControl_Unit&, const std::string&) { Offsets->SensorCheck.SetChecked(true); },
                         [](TControl_Unit&) { Offsets->NegativeZ.Click(); }},
        StartedDuringGet{"DigitizerStart",
                         [](TControl_Unit& c, const std::string& base) {
                             c.Digitize1Click();
                             VDigitize->ProgName.SetText(base);
                             VDigitize->CheckTXT.SetChecked(true);
                             VDigitize->PointDist.SetText("1");
                             VDigitize->AproachDist.SetText("1");
                             VDigitize->ProveFeed.SetText("500");
                         },
                         [](TControl_Unit&) { VDigitize->Start.Click(); }}),
    named_cases::CaseName{});

// ---- the rack's bounds ----

// Both rows' lengths in front of the rack's own, so that they count: 8 + 7
// places, tool 15 (the second row's last) at X6 Y-12.
const std::string kEightAndSeven = "MaxToolRow1=8\r\nMaxToolRow2=7\r\n";

struct RackBoundCase {
    const char* name;
    int32_t inSpindle;
    const char* tool;
    const char* refusal;  // "" when the change is made
    std::vector<int32_t> x, y, z;  // chip targets as sent, repeats dropped
    std::vector<ClampSwitch> clamps;
    int32_t inSpindleAfter;
};

class ToolsOnEightAndSeven : public ToolChanges, public ::testing::WithParamInterface<RackBoundCase> {
protected:
    TControl_Unit& StartOnEightAndSeven() {
        return StartWithRack("Current_tool=" + std::to_string(GetParam().inSpindle) + "\r\n" + kEightAndSeven);
    }

    void ExpectTheLineAndTheSpindleTool(const TControl_Unit& c) {
        const RackBoundCase& k = GetParam();
        EXPECT_EQ(DistinctTargets(kX), k.x);
        EXPECT_EQ(DistinctTargets(kY), k.y);
        EXPECT_EQ(DistinctTargets(kZ), k.z);
        EXPECT_EQ(DistinctTargets(3), (std::vector<int32_t>{0}));
        EXPECT_EQ(ClampSwitches(), k.clamps);
        EXPECT_EQ(c.Params.GeneralParams.Current_tool, k.inSpindleAfter);
        EXPECT_TRUE(FileHolds("Current_tool=" + std::to_string(k.inSpindleAfter)));
        if (*k.refusal) {
            EXPECT_EQ(OutputsAsSent().size(), 1u) << "no output switched";
        }
    }

    // The output bytes of the status exchanges, repeats dropped.
    std::vector<int> OutputsAsSent() {
        std::vector<int> outputs;
        for (const Exchange& e : Exchanges())
            if (outputs.empty() || outputs.back() != e.outputs) outputs.push_back(e.outputs);
        return outputs;
    }
};

using GetOnTheRack = ToolsOnEightAndSeven;
using M6OnTheRack = ToolsOnEightAndSeven;

// GET with tool 1 in the spindle: tool 0 and the second row's last place are
// changed as ever; a tool past the rack, a negative one, or a tool in the
// spindle that the rack has no place for is refused in the status line
// before the change's Reset: nothing at all is sent but the status
// exchanges, and the tool stays clamped in the spindle.
TEST_P(GetOnTheRack, ChangesOnlyToolsWithAPlace) {
    const RackBoundCase& k = GetParam();
    TControl_Unit& c = StartOnEightAndSeven();
    const uint64_t resets = c.Run.ResetCount();
    c.next_tool.SetText(k.tool);
    model.Log().Clear();
    c.GET_Tool.Click();
    ASSERT_TRUE(MoreExchanges(5));

    ExpectTheLineAndTheSpindleTool(c);
    EXPECT_FALSE(c.Run.ToolChangeActive());
    EXPECT_TRUE(dialogs.shown.empty());
    if (!*k.refusal) return;
    EXPECT_EQ(c.Edit1.Text(), k.refusal);
    EXPECT_EQ(Hexes(ChipFrames()), std::vector<std::string>{});
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

// X and Y for GET: from X0 Y0 to tool 1's place (X10 Y20), to tool 15's
// (X6 Y-12) when it is fetched, and back.
INSTANTIATE_TEST_SUITE_P(
    Tools, GetOnTheRack,
    ::testing::Values(
        RackBoundCase{"NoToolPutsTheToolBackAndClampsTheEmptySpindle", 1, "0", "", {0, 10000, 0}, {0, 20000, 0},
                      {0, -15000, -10000, 0}, {{true, 10000, 20000, -15000}, {false, 10000, 20000, 0}}, 0},
        RackBoundCase{"LastPlaceOfTheSecondRow", 1, "15", "", {0, 10000, 6000, 0}, {0, 20000, -12000, 0},
                      {0, -15000, -10000, -15000, 0},
                      {{true, 10000, 20000, -15000}, {false, 6000, -12000, -15000}}, 15},
        RackBoundCase{"PastTheSecondRow", 1, "16", "Tool 16 is not in the rack: places 1 to 15", {0}, {0}, {0}, {}, 1},
        RackBoundCase{"Negative", 1, "-1", "Tool -1 is not in the rack: places 1 to 15", {0}, {0}, {0}, {}, 1},
        RackBoundCase{"FarPastTheRack", 1, "99999", "Tool 99999 is not in the rack: places 1 to 15", {0}, {0}, {0},
                      {}, 1},
        RackBoundCase{"ToolInTheSpindlePastTheRack", 16, "3",
                      "Tool 16 in the spindle is not in the rack: places 1 to 15", {0}, {0}, {0}, {}, 16}),
    named_cases::CaseName{});

// T... M6 in a program with tool 1 in the spindle, between G00 X3 Y4 and G00
// X7: T0 puts the tool back and goes on with the spindle open (the closing
// Reset of M30 clamps it), T15 fetches the second row's last tool; a tool the
// rack has no place for stops the run at the M6 block with one message
// naming it, before anything of the change runs: the axes stand at X3 Y4,
// the tool stays clamped in the spindle.
TEST_P(M6OnTheRack, ChangesOnlyToolsWithAPlace) {
    const RackBoundCase& k = GetParam();
    TControl_Unit& c = StartOnEightAndSeven();
    const std::string block = std::string("T") + k.tool + " M6";
    Open(c, "G00 X3 Y4\r\n" + block + "\r\nG00 X7\r\nM30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(5));

    ExpectTheLineAndTheSpindleTool(c);
    if (!*k.refusal) {
        EXPECT_TRUE(dialogs.shown.empty());
        return;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown.back().text.find(k.refusal), std::string::npos) << dialogs.shown.back().text;
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), block);
    EXPECT_TRUE(HoldSent());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, M6OnTheRack,
    ::testing::Values(
        RackBoundCase{"NoToolPutsTheToolBackAndLeavesTheSpindleOpen", 1, "0", "", {0, 3000, 10000, 3000, 7000},
                      {0, 4000, 20000, 4000}, {0, -15000, -10000},
                      {{true, 10000, 20000, -15000}, {false, 7000, 4000, -10000}}, 0},
        RackBoundCase{"LastPlaceOfTheSecondRow", 1, "15", "", {0, 3000, 10000, 6000, 3000, 7000},
                      {0, 4000, 20000, -12000, 4000}, {0, -15000, -10000, -15000, 0},
                      {{true, 10000, 20000, -15000}, {false, 6000, -12000, -15000}}, 15},
        RackBoundCase{"PastTheSecondRow", 1, "16", "Tool 16 is not in the rack: places 1 to 15", {0, 3000},
                      {0, 4000}, {0}, {}, 1},
        RackBoundCase{"Negative", 1, "-1", "Tool -1 is not in the rack: places 1 to 15", {0, 3000}, {0, 4000}, {0},
                      {}, 1},
        RackBoundCase{"FarPastTheRack", 1, "99999", "Tool 99999 is not in the rack: places 1 to 15", {0, 3000},
                      {0, 4000}, {0}, {}, 1},
        RackBoundCase{"ToolInTheSpindlePastTheRack", 16, "3",
                      "Tool 16 in the spindle is not in the rack: places 1 to 15", {0, 3000}, {0, 4000}, {0}, {},
                      16}),
    named_cases::CaseName{});

// The sensor's face lies 20 mm below where Z stands. The touch is taken in
// G58 (at 0 here), so tool 1's length is -20; G54 (Z offset 1 mm) is active
// again afterwards, and Z goes up to machine zero.
TEST_F(ToolChanges, AutoMeasureTouchesTheSensorStoresTheLengthAndLiftsToMachineZero) {
    sim::Solid sensor;
    sensor.kind = sim::SolidKind::ToolSensor;
    sensor.radius = 5;
    sensor.top = -20;
    model.AddSolid(sensor);
    TControl_Unit& c = StartWithRack("G54Z=1\r\n");
    c.Measure_enable.SetChecked(true);
    c.AutoToolMeasure.SetChecked(true);
    model.Log().Clear();
    c.Measure_tool_length.Click();

    EXPECT_EQ(Offsets->AxisName.Text(), "1");
    EXPECT_EQ(c.Params.GeneralParams.ToolLength[1], -20);
    EXPECT_TRUE(FileHolds("long1=-20"));
    EXPECT_TRUE(Offsets->CheckBox54.Checked());
    EXPECT_FALSE(Offsets->CheckBox58.Checked());
    const std::vector<int32_t> z = DistinctTargets(kZ);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.back(), 0);
    // The wait ends within the move-end test's steps of the end point.
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(model.Chip(kZ).Physical(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

// A Reset during the plunge onto the sensor: no length, no work system
// change, and Z stays where the Reset stopped it.
TEST_F(ToolChanges, AutoMeasureCutShortByAResetStoresNothingAndMakesNoClosingMove) {
    sim::Solid sensor;
    sensor.kind = sim::SolidKind::ToolSensor;
    sensor.radius = 5;
    sensor.top = -20;
    model.AddSolid(sensor);
    TControl_Unit& c = StartWithRack("long1=7\r\n");
    Offsets->Feed.SetText("500");  // the plunge takes a good while to reach the sensor
    c.Measure_enable.SetChecked(true);
    c.AutoToolMeasure.SetChecked(true);
    model.Log().Clear();
    WhenThen([&] { return c.Axes[kZ].Position < -1000; }, [&] { c.Reset_button.Click(); });
    c.Measure_tool_length.Click();

    EXPECT_EQ(c.Params.GeneralParams.ToolLength[1], 7);
    EXPECT_TRUE(FileHolds("long1=7"));
    EXPECT_TRUE(Offsets->CheckBox54.Checked());
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_LT(model.Chip(kZ).Physical(), -1000);
    EXPECT_GT(model.Chip(kZ).Physical(), -20000);
}

}  // namespace
