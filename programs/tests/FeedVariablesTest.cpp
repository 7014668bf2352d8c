// The variables as the line feeder reads them: the offsets window's edits as
// the lines run so far left them, with the lines queued ahead of the fed one
// played on them as the executor will run them, and unknown where the
// feeder cannot know a value before its line runs. Nothing the feeder reads
// changes an edit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "FeedVariables.h"
#include "InterpreterFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

struct ViewCase {
    const char* name;
    std::vector<std::string> queue;  // line 0 is the active block: it has run
    int32_t variable;
    std::optional<double> expected;  // none: not known ahead
    const char* var5 = "";           // the edit of #5 as it stands
    MotionMode motionMode = MotionMode::Rapid;  // the executor's, after the active block
};

class FeedVariablesView : public InterpreterFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(FeedVariablesView, ReadsTheValueTheLineWillRead) {
    const ViewCase& k = GetParam();
    state.OffsetsEdit(OffsetsTable::Variables, 5) = k.var5;
    state.TouchPoint[0] = 1.5;
    state.Params.GeneralParams.Current_tool = 2;
    window.Modal.motion = k.motionMode;
    window.editMDI.Lines().Assign(k.queue);
    const std::optional<double> value = FeedVariables(window).Value(k.variable);
    EXPECT_EQ(value.has_value(), k.expected.has_value());
    if (value && k.expected) {
        EXPECT_DOUBLE_EQ(*value, *k.expected);
    }
    // Read, never written.
    EXPECT_EQ(state.OffsetsEdit(OffsetsTable::Variables, 5), k.var5);
    EXPECT_TRUE(machine.trace.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FeedVariablesView,
    ::testing::Values(
        ViewCase{"EditAsItStands", {"  "}, 5, 2.5, "2.5"},
        ViewCase{"EmptyEditReadsZero", {"  "}, 5, 0.0},
        ViewCase{"EditThatHoldsNoNumber", {"  "}, 5, std::nullopt, "abc"},
        ViewCase{"GapReadsZero", {"  "}, 35, 0.0},
        ViewCase{"AssignmentQueuedAhead", {"  ", "G0 X0", "#5=10"}, 5, 10.0, "3"},
        ViewCase{"TheActiveBlockHasRunAlready", {"#5=10", "G0 X0"}, 5, 3.0, "3"},
        ViewCase{"LastAssignmentCounts", {"  ", "#5=1", "#5=2"}, 5, 2.0},
        ViewCase{"CopyOfAVariableAssignedAhead", {"  ", "#5=10", "#6=#5"}, 6, 10.0},
        ViewCase{"CopyTakesTheValueOfItsOwnLine", {"  ", "#5=1", "#6=#5", "#5=2"}, 6, 1.0},
        ViewCase{"AssignmentInsideAComment", {"  ", "G0 X0 (#5=10)"}, 5, 3.0, "3"},
        ViewCase{"AssignmentAfterAComment", {"  ", "(SET) #5=10"}, 5, 10.0, "3"},
        ViewCase{"AssignmentAfterASemicolon", {"  ", "G0 X0 ; #5=10"}, 5, 3.0, "3"},
        ViewCase{"AssignmentAfterASemicolonInsideAComment", {"  ", "(a;b) #5=10"}, 5, 10.0, "3"},
        ViewCase{"AssignmentAfterAnAssignmentIsNotDecoded", {"  ", "#6=1 #5=10"}, 5, 3.0, "3"},
        ViewCase{"HashAfterALetterIsAReference", {"  ", "X#5=10"}, 5, 3.0, "3"},
        ViewCase{"OtherOperatorAssignsNothing", {"  ", "#5*10"}, 5, 3.0, "3"},
        ViewCase{"AssignmentThatFailsChangesNothing", {"  ", "#5= 10"}, 5, 3.0, "3"},
        ViewCase{"UnwritableNumberTakesNothing", {"  ", "#35=10"}, 35, 0.0},
        // The edit takes the value as text, 15 significant digits.
        ViewCase{"AssignedValueAsItsText", {"  ", "#5=1.23456789012345678"}, 5, 1.23456789012346}),
    CaseName{});

// M25 and G92 store the offsets: every edit is rounded to 4 decimals.
INSTANTIATE_TEST_SUITE_P(
    Stores, FeedVariablesView,
    ::testing::Values(ViewCase{"StoreRoundsAnAssignedValue", {"  ", "#5=1.23456", "M25"}, 5, 1.2346},
                      ViewCase{"StoreRoundsAnEditAsItStands", {"  ", "M25"}, 5, 1.2346, "1.23456"},
                      ViewCase{"AssignmentAfterTheStoreIsNotRounded", {"  ", "M25", "#5=1.23456"}, 5, 1.23456},
                      ViewCase{"OnlyTheLastMWordActs", {"  ", "#5=1.23456", "M25 M8"}, 5, 1.23456},
                      ViewCase{"SetPositionStores", {"  ", "G92 Z0"}, 5, 1.2346, "1.23456"},
                      ViewCase{"SetPositionChangesTheWorkOffsets", {"  ", "#51=4", "G92 Z0"}, 51, std::nullopt},
                      ViewCase{"ModalSetPositionChangesTheWorkOffsets", {"  ", "Z1"}, 53, std::nullopt, "",
                               MotionMode::SetPosition},
                      ViewCase{"SetPositionLeavesTheFixture", {"  ", "#46=4", "G92 Z0"}, 46, 4.0},
                      ViewCase{"NoSetPositionAfterG80", {"  ", "#51=4", "G80 Z1"}, 51, 4.0, "",
                               MotionMode::SetPosition}),
    CaseName{});

// The machine's own values, as they will be when the line runs.
INSTANTIATE_TEST_SUITE_P(
    Machine, FeedVariablesView,
    ::testing::Values(ViewCase{"WorkPositionIsNeverKnownAhead", {"  "}, 31, std::nullopt},
                      ViewCase{"MachinePositionIsNeverKnownAhead", {"  "}, 37, std::nullopt},
                      ViewCase{"CopyOfAPosition", {"  ", "#1=#31"}, 1, std::nullopt},
                      ViewCase{"ProbeLatchAsItStands", {"  ", "G0 X0"}, 41, 1.5},
                      ViewCase{"ProbeLatchAfterAProbeMoveAhead", {"  ", "G10 X5 F100", "G0 X0"}, 41, std::nullopt},
                      ViewCase{"ProbeLatchWhileAProbeMoveRuns", {"  "}, 41, std::nullopt, "", MotionMode::Probe},
                      ViewCase{"ToolAsItStands", {"  ", "T3"}, 0, 2.0},
                      ViewCase{"ToolAfterAToolChangeAhead", {"  ", "T3 M6"}, 0, std::nullopt},
                      ViewCase{"ToolAfterAnUnclampAhead", {"  ", "M35"}, 0, std::nullopt},
                      ViewCase{"ToolAfterAClampAhead", {"  ", "T3 M36"}, 0, std::nullopt}),
    CaseName{});

using FeedWordTest = InterpreterFixture;

TEST_F(FeedWordTest, AWordReadsItsVariableAsItWillStandOrKeepsItsReference) {
    window.editMDI.Lines().Assign({"  ", "#5=10"});
    const FeedVariables variables(window);
    const std::string line = "G01 X#5 Y#31 Z-2.5";
    const FedWordValue x = variables.WordValue(line, 5);
    EXPECT_EQ(x.text, "10");
    EXPECT_TRUE(x.known);
    const FedWordValue y = variables.WordValue(line, 9);
    EXPECT_EQ(y.text, "#31");
    EXPECT_FALSE(y.known);
    const FedWordValue z = variables.WordValue(line, 14);
    EXPECT_EQ(z.text, "-2.5");
    EXPECT_TRUE(z.known);
}

// As when the line runs.
TEST_F(FeedWordTest, AVariableNumberThatIsNoIntegerIsTheConversionError) {
    const FeedVariables variables(window);
    try {
        variables.WordValue("X#1.5", 1);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
}

// A line is played in its order: a word before the assignment reads the
// value before it; after a ')' the words are decoded again, and read the
// assigned value.
TEST_F(FeedWordTest, PlayingALineReadsEachWordWhereItStands) {
    state.OffsetsEdit(OffsetsTable::Variables, 5) = "3";
    FeedVariables variables(window);
    const std::string line = "X#5 #5=7 Y#5 (SKIPPED) Z#5";
    std::string seen;
    variables.Play(line, [&](char c, int pos) {
        if (c == 'X' || c == 'Y' || c == 'Z') seen += std::string(1, c) + variables.WordValue(line, pos).text + " ";
    });
    EXPECT_EQ(seen, "X3 Z7 ");
    EXPECT_EQ(variables.Value(5), 7.0);
    EXPECT_EQ(state.OffsetsEdit(OffsetsTable::Variables, 5), "3");
}

}  // namespace
