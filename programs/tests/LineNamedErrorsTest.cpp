// The text of a block error that names its line: number, quoted line, reason;
// a long line is quoted by its first 80 characters.
#include <gtest/gtest.h>

#include <string>

#include "LineNamedErrors.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

struct Quote {
    const char* name;
    std::string line;
    std::string quoted;
};

class QuotedLines : public ::testing::TestWithParam<Quote> {};

TEST_P(QuotedLines, AtMostEightyCharactersWithDotsWhenCut) {
    EXPECT_EQ(QuotedLineText(GetParam().line), GetParam().quoted);
}

const std::string k80(80, 'X');

INSTANTIATE_TEST_SUITE_P(
    Lines, QuotedLines,
    ::testing::Values(Quote{"ShortLineWhole", "G0 Z 10", "G0 Z 10"},
                      Quote{"EmptyLine", "", ""},
                      Quote{"TrailingBlanksAndCrDropped", "G0 X1  \t\r", "G0 X1"},
                      Quote{"LeadingBlanksKept", "  G0 X1", "  G0 X1"},
                      Quote{"EightyCharactersWhole", k80, k80},
                      Quote{"EightyOneCut", k80 + "Y", k80 + "..."},
                      Quote{"TenMebibyteWord", "G0 X" + std::string(10 << 20, '1'),
                            "G0 X" + std::string(76, '1') + "..."},
                      // 79 letters and a two-byte character make 80 characters;
                      // the cut after them keeps the character whole.
                      Quote{"CutCountsCharactersNotBytes", std::string(79, 'X') + "\xC3\xA9" + "Y",
                            std::string(79, 'X') + "\xC3\xA9..."}),
    CaseName{});

TEST(LineNamedMessages, NumberQuotedLineThenTheReason) {
    EXPECT_EQ(LineNamedMessage(12, "G0 Z 10", "the Z word has no value"),
              "Line 12 \"G0 Z 10\": the Z word has no value");
    const std::string cycle =
        "G73 G99 X10 Y-30 Z-30 R5 Q10 F200 (PECK THE FIRST HOLE OF THE PATTERN, THEN THE NEXT ONE)";
    const std::string message = LineNamedMessage(40, cycle, "G73 is not part of this console's dialect");
    EXPECT_EQ(message, "Line 40 \"" + cycle.substr(0, 80) + "...\": G73 is not part of this console's dialect");
}

// A line of 10 MiB costs the message no more than a short one.
TEST(LineNamedMessages, AHugeLineKeepsTheMessageShort) {
    const std::string message = LineNamedMessage(600, std::string(10 << 20, 'X'), "reason");
    EXPECT_LE(message.size(), std::string("Line 600 \"\": reason...").size() + kQuotedLineChars);
}

}  // namespace
