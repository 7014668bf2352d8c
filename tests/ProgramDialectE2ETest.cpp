// Programs written for other controls, run in both editions against the
// simulated controller: a block that the dialect cannot carry out as written
// stops the run before any of it reaches the line, with its reason, and a
// ';' comment is a comment. What the frames must show: the blocks before the
// refused one ran, no target, speed or output of the refused block or of
// any block after it was sent, and the axes were held where they stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "KolvarEdition.h"
#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::PrintTo;

constexpr uint8_t kCoolant = 0x04;
constexpr uint8_t kSpindleForward = 0x08;

enum class Edition { Current, Kolvar };

std::string EditionName(Edition e) { return e == Edition::Kolvar ? "Kolvar" : "Current"; }

class DialectMachine : public ProgramMachine {
protected:
    TControl_Unit& StartEdition(Edition e, const std::string& general = {}, const std::string& everyAxis = {}) {
        if (e == Edition::Kolvar) {
            edition = &TheKolvarEdition();
            parameterFileName = "Mirenta.ini";
        }
        return StartConnected(general, "1000", everyAxis);
    }

    bool AnyOutput(uint8_t bits) {
        const std::vector<Exchange> run = Exchanges();
        return std::any_of(run.begin(), run.end(), [bits](const Exchange& e) { return (e.outputs & bits) != 0; });
    }
};

// The error box may put the line in front of the reason.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct Refused {
    const char* name;
    const char* block;
    const char* reason;
};

class RefusedBlockInARun : public DialectMachine, public ::testing::WithParamInterface<std::tuple<Refused, Edition>> {};

// The refused block comes third, between rapids along X: X stands at 2 mm,
// held there, no other axis ever got a target, the spindle and the coolant
// stayed off, and one message gives the block's reason.
TEST_P(RefusedBlockInARun, StopsBeforeAnyOfItIsSent) {
    const auto& [refused, e] = GetParam();
    TControl_Unit& c = StartEdition(e);
    Open(c, std::string("G00 X1\r\nG00 X2\r\n") + refused.block + "\r\nG00 X3\r\n");
    const size_t messagesBefore = dialogs.shown.size();
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(VRunMDI->ActiveLine.Text(), refused.block);
    EXPECT_TRUE(HoldSent());
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(dialogs.shown.size(), messagesBefore + 1);
    EXPECT_TRUE(EndsWith(dialogs.shown.back().text, refused.reason)) << dialogs.shown.back().text;
    EXPECT_FALSE(c.Run.ProgramRunning());
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000, 2000}));
    for (int n = 1; n < 4; ++n) EXPECT_EQ(DistinctTargets(n), (std::vector<int32_t>{0})) << n;
    EXPECT_EQ(model.Chip(0).Physical(), 2000);
    EXPECT_FALSE(AnyOutput(kSpindleForward | kCoolant));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RefusedBlockInARun,
    ::testing::Combine(
        ::testing::Values(
            Refused{"PeckCycleOfOtherDialects", "G73 G99 X10 Y-30 Z-30 R5 Q10 F200",
                    "G73 is not part of this console's dialect"},
            Refused{"OffsetSettingOfOtherDialects", "G10 L2 P1 X20 Y30",
                    "G10 with an L word sets offsets in other dialects; on this console G10 is the probe move"},
            Refused{"PolarCoordinates", "G16 X10 Y45", "G16 is not part of this console's dialect"},
            Refused{"FeedPerRevolution", "G95 G01 Y10 F1.5", "G95 is not part of this console's dialect"},
            Refused{"InchOnAMillimetreConsole", "G20 G00 Y1",
                    "G20 asks for inches, but this console works in millimetres (the X axis's Convert)"},
            Refused{"TwoMWords", "G01 Z-5 F100 S2500 M03 M08",
                    "the block holds 2 M words (\"M03\", \"M08\"); a block acts on one"},
            Refused{"LowerCaseWords", "g2 x10 y5 r5 f300",
                    "the word \"g2\" is written in lower case; address letters are capitals"},
            Refused{"AxisTheMachineHasNot", "G00 Y5 B90", "the word \"B90\" names an axis this machine does not have"},
            Refused{"ExponentInAnAxisWord", "G00 Y1e400",
                    "the Y word \"Y1e400\" is written with an exponent; numbers are written out in full"},
            Refused{"ExponentInTheFeed", "G01 Y5 F1E3",
                    "the F word \"F1E3\" is written with an exponent; numbers are written out in full"},
            Refused{"ExponentInTheSpeed", "S1e20 M03",
                    "the S word \"S1e20\" is written with an exponent; numbers are written out in full"},
            Refused{"BlankBeforeTheValue", "G00 Z 10", "the Z word has no value"},
            Refused{"LongWordQuotedShort", "G00 Y123456789012345678901234567890",
                    "Y1234567890123456789... is beyond the axis range"}),
        ::testing::Values(Edition::Current, Edition::Kolvar)),
    [](const ::testing::TestParamInfo<std::tuple<Refused, Edition>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + EditionName(std::get<1>(info.param));
    });

// A word of 10 MiB digits: the run stops before the block with a message
// that quotes a short part of it, and the machine cycle goes on exchanging
// status under the error box.
TEST_F(DialectMachine, AHugeWordGivesAShortMessage) {
    TControl_Unit& c = StartEdition(Edition::Current);
    Open(c, "G00 X1\r\nG00 X" + std::string(10u << 20, '7') + "\r\nG00 X3\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& text = dialogs.shown[0].text;
    EXPECT_TRUE(EndsWith(text, "the X word \"X7777777777777777777...\" is not a number")) << text.substr(0, 200);
    EXPECT_LE(text.size(), 200u);  // with the line quoted in front, at most its first 80 characters
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
}

class SemicolonComment : public DialectMachine, public ::testing::WithParamInterface<Edition> {};

// Nothing after a ';' acts, in the active block and as the next line is
// read ahead: Z stays, the spindle stays off, the run ends without a word.
TEST_P(SemicolonComment, NothingAfterItActs) {
    TControl_Unit& c = StartEdition(GetParam());
    Open(c, "G00 X5 ; then Z5 M03\r\nG00 Y1;Z2 G73 x1\r\n;G00 Z3\r\nG00 X6\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(20));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 5000, 6000}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 1000}));
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0}));
    EXPECT_FALSE(AnyOutput(kSpindleForward));
}

INSTANTIATE_TEST_SUITE_P(Editions, SemicolonComment, ::testing::Values(Edition::Current, Edition::Kolvar),
                         [](const ::testing::TestParamInfo<Edition>& info) { return EditionName(info.param); });

// Where the editions differ: a ';' inside parentheses is part of that
// comment in the current console, so the words after the ')' act.
TEST_F(DialectMachine, ASemicolonInsideParenthesesEndsNothing) {
    TControl_Unit& c = StartEdition(Edition::Current);
    Open(c, "G00 X5 (a;b) Y2\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 2000}));
}

// G20 is what an inch console always does: the program runs, X at 25.4 mm.
TEST_F(DialectMachine, InchOnAnInchConsoleRuns) {
    TControl_Unit& c = StartEdition(Edition::Current, {}, "Convert=25.4\r\n");
    Open(c, "G20 G00 X1\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 25400}));
}

}  // namespace
