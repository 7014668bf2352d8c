// M6 on the recording machine: the lines put into the queue behind the M6
// block, compared as text in the order they run, for the tool changes a rack
// sees; and the blocks whose values do not all convert, or whose tools the
// rack has no place for, which insert nothing.
#include <map>
#include <string>
#include <vector>

#include "BlockCheck.h"
#include "Errors.h"
#include "MotionFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using Lines = std::vector<std::string>;
using RackEdits = std::map<std::string, std::string>;

constexpr const char* kRackKeys[] = {"ToolHomeX",   "ToolHomeY",  "ToolHomeZ",  "ToolOffsetX", "ToolOffsetY",
                                     "ToolOffsetZ", "RowOffsetX", "RowOffsetY", "MaxToolRow1", "MaxToolRow2"};

RackEdits Rack(const std::vector<std::string>& texts) {
    RackEdits rack;
    for (size_t i = 0; i < texts.size(); ++i) rack[kRackKeys[i]] = texts[i];
    return rack;
}

// The parameters window's rack as it starts: tool 1 at X1 Y175, put down
// at Z-148.5, places 30 mm apart along -Y, a lift of 50 mm, the second row
// from Y-15 of tool 1's place on after 8 places, 7 places in it.
const RackEdits kWindowRack = Rack({"1", "175", "-148.5", "0", "-30", "50", "-25.98", "-15", "8", "7"});
// An inch rack whose places lie on whole and half inches.
const RackEdits kInchRack = Rack({"25.4", "254", "-127", "0", "-25.4", "50.8", "-50.8", "-12.7", "8", "7"});

struct MacroCase {
    const char* name;
    int32_t inSpindle;
    MotionMode motionMode;  // in force before the block
    const char* block;
    RackEdits rack;
    double convert;  // X, Y and Z
    int32_t timedTool;
    Lines lines;  // behind the M6 block, in the order they run
};

class ToolChangeFixture : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        state.Params.GeneralParams.ToolHomeX = 1;
        state.RackEdits = kWindowRack;
    }

    Lines QueueBehindTheBlock() const {
        Lines lines;
        for (int i = 1; i < mdi->editMDI.Lines().Count(); ++i) lines.push_back(mdi->editMDI.Lines()[i]);
        return lines;
    }
};

class ToolChangeMacro : public ToolChangeFixture, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(ToolChangeMacro, PutsItsLinesBehindTheBlockInTheOrderTheyRun) {
    const MacroCase& k = GetParam();
    state.Params.GeneralParams.Current_tool = k.inSpindle;
    state.RackEdits = k.rack;
    for (int n = 0; n < 4; ++n) state.Params.Axis[n].Convert = k.convert;
    mdi->Modal.motion = k.motionMode;
    mdi->TimedTool = -1;
    Execute(k.block);
    EXPECT_EQ(mdi->editMDI.Lines()[0], k.block);
    EXPECT_EQ(QueueBehindTheBlock(), k.lines);
    EXPECT_EQ(mdi->TimedTool, k.timedTool);
    // Each line the macro writes passes the check every block passes: one
    // M word at most, numbers written out in full.
    const BlockReading reading{true, ProgramUnitOfConvert(k.convert)};
    for (const std::string& line : QueueBehindTheBlock()) EXPECT_EQ(BlockRefusal(line, reading), std::nullopt) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ToolChangeMacro,
    ::testing::Values(
        MacroCase{"ToolInTheSpindleForOneInTheSecondRow", 2, MotionMode::Rapid, "X50 Y20 T10 M6", kWindowRack, 1, 10,
                  {"G90", "G53Z0M5", "G53 X1Y145", "G53 Z-148.5", "M35", "G04P200M35", "G53Z-98.5", "G90",
                   "G53 X-24.98Y130", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0", "X50Y20"}},
        MacroCase{"EmptySpindleIsOnlyOpened", 0, MotionMode::Rapid, "X50 Y20 T3 M6", kWindowRack, 1, 3,
                  {"G90", "G53Z0M5", "M35", "G90", "G53 X1Y115", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0",
                   "X50Y20"}},
        MacroCase{"T0PutsTheToolBackAndLeavesTheSpindleOpen", 2, MotionMode::Rapid, "X50 Y20 T0 M6", kWindowRack, 1, 0,
                  {"G90", "G53Z0M5", "G53 X1Y145", "G53 Z-148.5", "M35", "G04P200M35", "G53Z-98.5", "X50Y20"}},
        MacroCase{"TheToolInTheSpindleIsKept", 2, MotionMode::Rapid, "X50 Y20 T2 M6", kWindowRack, 1, 2, {}},
        MacroCase{"FromTheSecondRowToTheLastPlaceOfTheFirst", 9, MotionMode::Rapid, "X50 Y20 T8 M6", kWindowRack, 1, 8,
                  {"G90", "G53Z0M5", "G53 X-24.98Y160", "G53 Z-148.5", "M35", "G04P200M35", "G53Z-98.5", "G90",
                   "G53 X1Y-35", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0", "X50Y20"}},
        MacroCase{"ToTheLastPlaceOfTheSecondRow", 2, MotionMode::Rapid, "X50 Y20 T15 M6", kWindowRack, 1, 15,
                  {"G90", "G53Z0M5", "G53 X1Y145", "G53 Z-148.5", "M35", "G04P200M35", "G53Z-98.5", "G90",
                   "G53 X-24.98Y-20", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0", "X50Y20"}},
        MacroCase{"InchesDivideEveryMillimetreTerm", 2, MotionMode::Rapid, "X2 Y1 T10 M6", kInchRack, 25.4, 10,
                  {"G90", "G53Z0M5", "G53 X1Y9", "G53 Z-5", "M35", "G04P200M35", "G53Z-3", "G90", "G53 X-1Y8.5",
                   "G53 Z-5", "M36", "G04P300M36", "G53Z0", "X2Y1"}},
        // A place the general format would write with an exponent.
        MacroCase{"TinyValuesAreWrittenOutInFull", 0, MotionMode::Rapid, "X50 Y20 T1 M6",
                  Rack({"0.000004", "0.0000025", "-148.5", "0", "-30", "50", "-25.98", "-15", "8", "7"}), 1, 1,
                  {"G90", "G53Z0M5", "M35", "G90", "G53 X0.000004Y0.0000025", "G53 Z-148.5", "M36", "G04P300M36",
                   "G53Z0", "X50Y20"}},
        // The register texts stand as written.
        MacroCase{"FeedModeRunsThePositionsAsFeedMoves", 0, MotionMode::Feed, "X50.000 Y20 F100 T3 M6", kWindowRack, 1,
                  3,
                  {"G90", "G53Z0M5", "M35", "G90", "G53 X1Y115", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0",
                   "X50.000Y20"}},
        // Neither an arc nor a drilling cycle may run the positions.
        MacroCase{"ArcModeSwitchesToRapid", 0, MotionMode::ClockwiseArc, "T3 M6", kWindowRack, 1, 3,
                  {"G90G00", "G53Z0M5", "M35", "G90", "G53 X1Y115", "G53 Z-148.5", "M36", "G04P300M36", "G53Z0",
                   "X0Y0"}},
        MacroCase{"DrillCycleModeSwitchesToRapid", 2, MotionMode::Drill, "T0 M6", kWindowRack, 1, 0,
                  {"G90G00", "G53Z0M5", "G53 X1Y145", "G53 Z-148.5", "M35", "G04P200M35", "G53Z-98.5", "X0Y0"}}),
    CaseName{});

struct BadValueCase {
    const char* name;
    const char* key;
    const char* text;
    const char* block;
};

class ToolChangeValues : public ToolChangeFixture, public ::testing::WithParamInterface<BadValueCase> {};

// The error stops the block before the queue changes: the run that it holds
// has no half of a tool change left to run.
TEST_P(ToolChangeValues, ThatDoNotConvertInsertNothing) {
    const BadValueCase& k = GetParam();
    state.Params.GeneralParams.Current_tool = 2;
    state.RackEdits = kWindowRack;
    state.RackEdits[k.key] = k.text;
    mdi->TimedTool = 2;
    EXPECT_THROW(Execute(k.block), EConvertError);
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 1);
    EXPECT_EQ(mdi->TimedTool, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ToolChangeValues,
    ::testing::Values(BadValueCase{"LiftWithUnit", "ToolOffsetZ", "50mm", "T10 M6"},
                      BadValueCase{"SecondRowYEmpty", "RowOffsetY", "", "T10 M6"},
                      BadValueCase{"RowLengthNotWhole", "MaxToolRow1", "8.5", "T10 M6"},
                      BadValueCase{"ToolNumberNotWhole", "ToolOffsetX", "0", "T2.5 M6"}),
    CaseName{});

struct OutsideTheRack {
    const char* name;
    int32_t inSpindle;
    const char* block;
    const char* secondRowPlaces;
    const char* message;
};

class ToolsOutsideTheRack : public ToolChangeFixture, public ::testing::WithParamInterface<OutsideTheRack> {};

// A tool the rack has no place for, called or in the spindle, stops the block
// with its number and the places named: no line is queued, so the old tool
// is not put back and the spindle is not opened, and the feed time still
// counts for the tool in the spindle.
TEST_P(ToolsOutsideTheRack, StopTheBlockWithNothingInserted) {
    const OutsideTheRack& k = GetParam();
    state.Params.GeneralParams.Current_tool = k.inSpindle;
    state.RackEdits["MaxToolRow2"] = k.secondRowPlaces;
    mdi->TimedTool = k.inSpindle;
    try {
        Execute(k.block);
        ADD_FAILURE() << "not refused";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), k.message);
    }
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 1);
    EXPECT_EQ(mdi->TimedTool, k.inSpindle);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolsOutsideTheRack,
    ::testing::Values(
        OutsideTheRack{"PastTheSecondRow", 2, "X50 Y20 T16 M6", "7", "Tool 16 is not in the rack: places 1 to 15"},
        OutsideTheRack{"Negative", 2, "X50 Y20 T-1 M6", "7", "Tool -1 is not in the rack: places 1 to 15"},
        OutsideTheRack{"FarPastTheRack", 2, "X50 Y20 T99999 M6", "7", "Tool 99999 is not in the rack: places 1 to 15"},
        OutsideTheRack{"PastAShortSecondRow", 0, "X50 Y20 T11 M6", "2", "Tool 11 is not in the rack: places 1 to 10"},
        // The tool tables end at 15, whatever the rows hold.
        OutsideTheRack{"PastTheToolTables", 2, "X50 Y20 T16 M6", "20", "Tool 16 is not in the rack: places 1 to 15"},
        OutsideTheRack{"InTheSpindlePastTheRack", 16, "X50 Y20 T3 M6", "7",
                       "Tool 16 in the spindle is not in the rack: places 1 to 15"},
        OutsideTheRack{"InTheSpindleNegativeForAnEmptySpindle", -1, "X50 Y20 T0 M6", "7",
                       "Tool -1 in the spindle is not in the rack: places 1 to 15"}),
    CaseName{});

// The feed time cut before M6 is the old tool's; the feed after it the
// called tool's.
TEST_F(ToolChangeFixture, FeedTimeBeforeTheChangeIsTheOldToolsAndAfterItTheCalledOnes) {
    state.Params.GeneralParams.Current_tool = 2;
    state.Params.GeneralParams.ToolTime[2] = 10;
    state.Params.GeneralParams.ToolTime[10] = 10;
    mdi->TimedTool = 2;
    mdi->ToolTimeRunning = true;
    mdi->ToolTimeStamp = 44999.5;
    Execute("T10 M6");
    EXPECT_TRUE(machine.Traced("tool time T2 9.5"));
    EXPECT_EQ(mdi->TimedTool, 10);
    Execute("G01 X1 F100");
    state.LocalDateTimeDays = 45000.25;
    machine.trace.clear();
    Execute("G00 X0");
    EXPECT_TRUE(machine.Traced("tool time T10 9.75")) << machine.TraceText();
    EXPECT_EQ(state.Params.GeneralParams.ToolTime[2], 9.5);
}

// A window whose tool home is 0 0 0 has no rack: its other edits are not read.
TEST_F(ToolChangeFixture, WindowWithoutAToolHomeInsertsNothing) {
    state.Params.GeneralParams.Current_tool = 2;
    state.RackEdits = Rack({"0", "0", "0", "0", "x", "50", "-25.98", "-15", "8"});
    EXPECT_NO_THROW(Execute("T10 M6"));
    EXPECT_EQ(mdi->editMDI.Lines().Count(), 1);
}

}  // namespace
