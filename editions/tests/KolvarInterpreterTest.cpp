// The earlier edition's reading of part programs on the recording machine:
// its M6 macro's lines, its S word with the speed byte kept within 0..255,
// its G80, programs without comments, ten tools, and #0 from the typed tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockCheck.h"
#include "InterpreterFixture.h"
#include "KolvarInterpreterRules.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;

class KolvarInterpreter : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        window.SetRules(rules);
    }

    // The rack of the worked example: slots 40 mm apart along X.
    void SetRack() {
        state.RackEdits = {{"ToolHomeX", "100"}, {"ToolHomeY", "50"},  {"ToolHomeZ", "-80"},
                           {"ToolOffsetX", "40"}, {"ToolOffsetY", "0"}, {"ToolOffsetZ", "0"}};
    }

    // The M6 block as the active block with T `tool` and X10 Y20, the tool
    // `held` in the spindle; the lines the macro put after it.
    std::vector<std::string> LinesAfterToolChange(const std::string& tool, const std::string& held) {
        state.SpindleToolText = held;
        window.Tcode.SetText(tool);
        window.Xaxis.SetText("10");
        window.Yaxis.SetText("20");
        window.editMDI.Lines().Clear();
        window.editMDI.Lines().Add("T" + tool + " M6");
        window.editMDI.Lines().Add("G0 X0");
        rules.ToolChange(window);
        std::vector<std::string> lines;
        const TRichLines& queue = window.editMDI.Lines();
        for (int i = 1; i + 1 < queue.Count(); ++i) lines.push_back(queue.Line(i));
        EXPECT_EQ(queue.Line(queue.Count() - 1), "G0 X0") << "the program's next line stays after the macro";
        return lines;
    }

    KolvarInterpreterRules rules;
};

// ---- the M6 macro ----

TEST_F(KolvarInterpreter, ToolChangeReturnsTheOldToolToItsSlotAndFetchesTheNewOne) {
    SetRack();
    const std::vector<std::string> expected = {"G28Z0", "G53 X140Y50", "G53 Z-80", "M35", "G04P400M35", "G28Z0M5",
                                               "G28Z0", "G53 X180Y50", "G53 Z-80", "M36", "G04P400M36", "G28Z0M5",
                                               "X10Y20"};
    EXPECT_EQ(LinesAfterToolChange("3", "2"), expected);
    EXPECT_EQ(state.SpindleToolText, "3");
    EXPECT_EQ(window.TimedTool, 3);
}

struct MacroCase {
    const char* name;
    const char* tool;
    const char* held;
    std::vector<std::string> lines;
    const char* spindleToolAfter;
};

class KolvarToolChange : public KolvarInterpreter, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(KolvarToolChange, InsertsItsLinesAfterTheBlock) {
    SetRack();
    const MacroCase& k = GetParam();
    const std::vector<std::string> lines = LinesAfterToolChange(k.tool, k.held);
    EXPECT_EQ(lines, k.lines);
    EXPECT_EQ(state.SpindleToolText, k.spindleToolAfter);
    // Each line passes the check every block passes: one M word at most.
    for (const std::string& line : lines) EXPECT_EQ(BlockRefusal(line, BlockReading{false}), std::nullopt) << line;
}

// A slot the general format would write with an exponent is written out.
TEST_F(KolvarInterpreter, ToolChangeWritesTinySlotsOutInFull) {
    SetRack();
    state.RackEdits["ToolHomeX"] = "0.000004";
    state.RackEdits["ToolOffsetX"] = "0";
    const std::vector<std::string> lines = LinesAfterToolChange("2", "0");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "G53 X0.000004Y50");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KolvarToolChange,
    ::testing::Values(
        MacroCase{"EmptySpindleFetchesFromTheRackHome", "1", "0",
                  {"G28Z0M35", "M5", "G28Z0", "G53 X100Y50", "G53 Z-80", "M36", "G04P400M36", "G28Z0M5", "X10Y20"},
                  "1"},
        MacroCase{"ToolZeroOnlyReturnsTheHeldTool", "0", "2",
                  {"G28Z0", "G53 X140Y50", "G53 Z-80", "M35", "G04P400M35", "G28Z0M5", "X10Y20"}, "0"},
        MacroCase{"TheHeldToolOnlyGoesBackToThePoint", "2", "2", {"X10Y20"}, "2"}),
    CaseName{});

TEST_F(KolvarInterpreter, ToolChangeWithTheRackUnsetInsertsNothing) {
    EXPECT_TRUE(LinesAfterToolChange("3", "2").empty());
    EXPECT_EQ(state.SpindleToolText, "2");
}

// Slots in program units: an inch axis divides the millimetres by 25.4.
TEST_F(KolvarInterpreter, ToolChangeWritesSlotsInProgramUnits) {
    SetRack();
    state.RackEdits["ToolHomeX"] = "25.4";
    state.RackEdits["ToolOffsetX"] = "25.4";
    state.Params.Axis[0].Convert = 25.4;
    const std::vector<std::string> lines = LinesAfterToolChange("2", "0");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "G53 X2Y50");
}

// ---- the S word ----

struct SpindleCase {
    const char* name;
    const char* word;
    double rpm;
    int byte;
};

class KolvarSpindleWord : public KolvarInterpreter, public ::testing::WithParamInterface<SpindleCase> {};

TEST_P(KolvarSpindleWord, SetsTheSpeedAsWrittenAndKeepsTheByteInItsRange) {
    const SpindleCase& k = GetParam();
    state.Params.GeneralParams.Max_Spindle_Speed = 16000;
    SetSearchMode(window, true);
    window.editMDI.Lines().Clear();
    window.editMDI.Lines().Add(std::string("S") + k.word);
    window.editMDI.Lines().Add("");
    window.DecodeBlock();
    EXPECT_EQ(state.SpindleSpeedText, k.word);
    EXPECT_EQ(state.SpindleSpeed, k.rpm);
    EXPECT_EQ(state.SpindleSpeedByte, k.byte);
}

INSTANTIATE_TEST_SUITE_P(Words, KolvarSpindleWord,
                         ::testing::Values(SpindleCase{"Half", "8000", 8000, 128},
                                           SpindleCase{"Decimal", "1000.5", 1000.5, 16},
                                           SpindleCase{"Top", "16000", 16000, 255},
                                           SpindleCase{"AboveTheTopRunsAtTheTop", "20000", 20000, 255},
                                           SpindleCase{"FarAboveDoesNotWrap", "32000", 32000, 255},
                                           SpindleCase{"NegativeStandsStill", "-100", -100, 0}),
                         CaseName{});

// ---- G80, comments, tools, #0 ----

class KolvarDecoding : public KolvarInterpreter {
protected:
    void SetUp() override {
        KolvarInterpreter::SetUp();
        SetSearchMode(window, true);
    }
    void Decode(const std::string& line) {
        window.editMDI.Lines().Clear();
        window.editMDI.Lines().Add(line);
        window.editMDI.Lines().Add("");
        window.DecodeBlock();
    }
};

TEST_F(KolvarDecoding, G80RightAfterAMotionWordDoesNothing) {
    Decode("G81 Z-5 R2");
    Decode("G1 X5");
    Decode("G80");
    EXPECT_EQ(window.Modal.motion, MotionMode::Feed);
    EXPECT_EQ(window.Zaxis.Text(), "-5");
}

TEST_F(KolvarDecoding, G80AfterG99WritesTheSavedLevelIntoTheDrillingWord) {
    state.Axes[2].Position = 12345;  // Z at 12.345 mm
    Decode("G99 G81 Z-5 R2");
    state.Axes[2].Position = -5000;
    Decode("G80");
    EXPECT_EQ(window.Modal.motion, MotionMode::Rapid);
    EXPECT_EQ(window.Zaxis.Text(), "12.345");
    EXPECT_EQ(window.Znext.Text(), "0") << "the next block's word is left alone";
    Decode("G81 Z-5");
    Decode("G80");
    EXPECT_EQ(window.Modal.motion, MotionMode::Drill) << "the level is forgotten after one G80";
}

// Without comments a '(' means nothing: the words inside a remark act.
TEST_F(KolvarDecoding, ParenthesesAreNoComment) {
    Decode("G1 (X7) Y3");
    EXPECT_EQ(window.Xaxis.Text(), "7");
    EXPECT_EQ(window.Yaxis.Text(), "3");
}

// A ';' ends the block in the active and the next line alike.
TEST_F(KolvarDecoding, ASemicolonEndsTheBlock) {
    Decode("X4 ; Y9");
    EXPECT_EQ(window.Xaxis.Text(), "4");
    EXPECT_EQ(window.Yaxis.Text(), "0");
}

// An assignment ends the decoding of its line, ')' or not.
TEST_F(KolvarDecoding, AnAssignmentSkipsTheRestOfTheLine) {
    Decode("#1=5 (X) X9");
    EXPECT_EQ(state.OffsetsEdit(OffsetsTable::Variables, 1), "5");
    EXPECT_EQ(window.Xaxis.Text(), "0");
}

TEST_F(KolvarDecoding, VariableZeroIsTheTypedSpindleTool) {
    state.SpindleToolText = "7";
    state.Params.GeneralParams.Current_tool = 3;
    EXPECT_EQ(window.ReadVariable(0), 7);
}

TEST_F(KolvarDecoding, ToolsAboveTenSelectNoLengthOrRadius) {
    state.Params.GeneralParams.ToolLength[10] = 4;
    state.Params.GeneralParams.ToolLength[11] = 9;
    state.Params.GeneralParams.ToolRadius[11] = 2;
    window.Modal.toolLengthSign = ToolLengthSign::Plus;
    window.SelectToolLength(10);
    EXPECT_EQ(state.ToolLengthOffset, 4);
    window.SelectToolLength(11);
    EXPECT_EQ(state.ToolLengthOffset, 4) << "tool 11 keeps the offset in force";
    window.SelectToolRadius(11);
    EXPECT_EQ(state.CutterRadius, 0);
}

// The feeder queues no line holding a remark while compensation is off; a
// '(' in a ';' comment is no remark.
TEST_F(KolvarDecoding, ALineWithARemarkIsNotQueued) {
    state.Program = {"G0 X1", "G1 X2 (slow)", "X3 ; (fast)"};
    for (int line = 0; line < 3; ++line) {
        state.ProgramLine = line;
        window.FetchProgramLine();
    }
    std::vector<std::string> queued;
    for (int i = 0; i < window.editMDI.Lines().Count(); ++i) queued.push_back(window.editMDI.Lines().Line(i));
    EXPECT_EQ(queued, (std::vector<std::string>{"  ", "G0 X1", "X3 ; (fast)"}));
}

}  // namespace
