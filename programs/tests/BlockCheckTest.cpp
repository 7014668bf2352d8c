// The check of a whole block before any of it acts: which lines it refuses
// and with which reason, which it lets through as they run today, where a
// ';' ends the block, and that a huge word gives a short message in one pass.
#include <gtest/gtest.h>

#include <string>

#include "BlockCheck.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

const BlockReading kMetric{true, ProgramUnit::Millimetre};
const BlockReading kInch{true, ProgramUnit::Inch};
const BlockReading kWithoutComments{false, ProgramUnit::Millimetre};

struct Refused {
    const char* name;
    const char* line;
    BlockReading reading;
    const char* reason;
};

class RefusedBlock : public testing::TestWithParam<Refused> {};

TEST_P(RefusedBlock, NamesItsReason) {
    const Refused& c = GetParam();
    EXPECT_EQ(BlockRefusal(c.line, c.reading).value_or("(accepted)"), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RefusedBlock,
    testing::Values(
        Refused{"PeckCycleOfOtherDialects", "G73 G99 X10 Y-30 Z-30 R5 Q10 F200", kMetric,
                "G73 is not part of this console's dialect"},
        Refused{"PolarCoordinates", "G16", kMetric, "G16 is not part of this console's dialect"},
        Refused{"FeedPerRevolution", "G95 F1.5", kMetric, "G95 is not part of this console's dialect"},
        Refused{"NegativeG", "G-1 X5", kMetric, "G-1 is not part of this console's dialect"},
        Refused{"GAbove192", "G193", kMetric, "G193 is not part of this console's dialect"},
        Refused{"ProbeOfOtherDialects", "G38.2 Z-10", kMetric, "G38.2 is not part of this console's dialect"},
        Refused{"LeadingZeros", "G073", kMetric, "G073 is not part of this console's dialect"},
        Refused{"FractionOfATableCode", "G0.5 X1", kMetric, "the G word \"G0.5\" is not a whole number"},
        Refused{"WholeNumberWithAPoint", "G1.0 X1", kMetric, "the G word \"G1.0\" is not a whole number"},
        Refused{"FractionalToolRadiusNumber", "G1 D1.5 X1", kMetric, "the D word \"D1.5\" is not a whole number"},
        Refused{"HugeG", "G99999999", kMetric, "G99999999 is not part of this console's dialect"},
        Refused{"InchOnAMetricConsole", "G20 G0 X1", kMetric,
                "G20 asks for inches, but this console works in millimetres (the X axis's Convert)"},
        Refused{"MillimetresOnAnInchConsole", "G21", kInch,
                "G21 asks for millimetres, but this console works in inches (the X axis's Convert)"},
        Refused{"EitherUnitOnAnotherConvert", "G21", BlockReading{true, ProgramUnit::Other},
                "G21 asks for millimetres, but this console works in neither millimetres nor inches (the X axis's "
                "Convert)"},
        Refused{"LowerCaseWord", "g2 x10 y5 r5", kMetric,
                "the word \"g2\" is written in lower case; address letters are capitals"},
        Refused{"LowerCaseVariableReference", "G0 x#1", kMetric,
                "the word \"x#1\" is written in lower case; address letters are capitals"},
        Refused{"AxisTheMachineHasNot", "G0 X10 B90", kMetric,
                "the word \"B90\" names an axis this machine does not have"},
        Refused{"SignedForeignAxis", "W-2.5", kMetric, "the word \"W-2.5\" names an axis this machine does not have"},
        Refused{"TwoMWords", "G1 Z-5 F100 S2500 M03 M08", kMetric,
                "the block holds 2 M words (\"M03\", \"M08\"); a block acts on one"},
        Refused{"ManyMWords", "M3M8M10M12M14", kMetric,
                "the block holds 5 M words (\"M3\", \"M8\", \"M10\", \"M12\", ...); a block acts on one"},
        Refused{"AxisExponent", "G0 X1e400", kMetric,
                "the X word \"X1e400\" is written with an exponent; numbers are written out in full"},
        Refused{"FeedExponent", "G1 X5 F1E3", kMetric,
                "the F word \"F1E3\" is written with an exponent; numbers are written out in full"},
        Refused{"SpindleExponent", "S1e20", kMetric,
                "the S word \"S1e20\" is written with an exponent; numbers are written out in full"},
        Refused{"NegativeExponent", "X2.5e-3", kMetric,
                "the X word \"X2.5e-3\" is written with an exponent; numbers are written out in full"},
        Refused{"AssignedExponent", "#1=1e5", kMetric,
                "the assignment \"#1=1e5\" is written with an exponent; numbers are written out in full"},
        Refused{"OffsetSettingOfOtherDialects", "G10 L2 P1 X20 Y30", kMetric,
                "G10 with an L word sets offsets in other dialects; on this console G10 is the probe move"},
        Refused{"BlankAfterTheLetter", "G0 Z 10", kMetric, "the Z word has no value"},
        Refused{"LetterAtTheEnd", "G1 Z", kMetric, "the Z word has no value"},
        Refused{"SignWithoutDigits", "G1 Z- X1", kMetric, "the Z word has no value"},
        Refused{"PointWithoutDigits", "G1 F.", kMetric, "the F word has no value"},
        Refused{"CommaInTheValue", "G0 Y1,5", kMetric, "the Y word \"Y1,5\" is not a number"},
        Refused{"TwoPoints", "G1.2.3", kMetric, "the G word \"G1.2.3\" is not a number"},
        Refused{"ReferenceWithoutNumber", "G0 X#", kMetric, "the X word \"X#\" names no variable by its number"},
        Refused{"ReferenceToAFraction", "G0 X#1.5", kMetric,
                "the X word \"X#1.5\" names no variable by its number"},
        Refused{"AfterTheBlockSkipsEnd", "G0 X1 /G0 (a) G73", BlockReading{true, ProgramUnit::Millimetre, true},
                "G73 is not part of this console's dialect"},
        Refused{"SlashWithoutTheBlockSkip", "G0 X1 /G73", kMetric, "G73 is not part of this console's dialect"},
        Refused{"AfterAClosedComment", "(drill) G73", kMetric, "G73 is not part of this console's dialect"},
        Refused{"SemicolonInsideParenthesesEndsNothing", "(a;b) G73", kMetric,
                "G73 is not part of this console's dialect"},
        Refused{"WithoutCommentsTheLetterInAParenthesisCounts", "G73 (x)", kWithoutComments,
                "G73 is not part of this console's dialect"}),
    CaseName{});

// The codes of other dialects met in programs written for them, and the
// ends of the range.
TEST(RefusedBlock, EveryCodeOutsideTheTable) {
    for (int g : {-1, 5, 12, 13, 16, 33, 38, 51, 52, 59, 68, 73, 74, 76, 89, 93, 95, 96, 193, 1000}) {
        const std::string word = "G" + std::to_string(g);
        EXPECT_EQ(BlockRefusal(word + " X1", kMetric).value_or("(accepted)"),
                  word + " is not part of this console's dialect");
    }
}

struct Accepted {
    const char* name;
    const char* line;
    BlockReading reading;
};

class AcceptedBlock : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedBlock, PassesAsItRunsToday) {
    const Accepted& c = GetParam();
    EXPECT_EQ(BlockRefusal(c.line, c.reading).value_or("(accepted)"), "(accepted)");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AcceptedBlock,
    testing::Values(Accepted{"FeedPerMinute", "G94 G1 X5 F100", kMetric},
                    Accepted{"SpindleInRpm", "G97 S1000 M3", kMetric},
                    Accepted{"PolarOffScalingOffRotationOff", "G15 G50 G69", kMetric},
                    Accepted{"MillimetresOnAMetricConsole", "G21 G0 X1", kMetric},
                    Accepted{"InchOnAnInchConsole", "G20 G0 X1", kInch},
                    Accepted{"EveryCodeOfTheTable",
                             "G0G1G2G3G4G10G17G18G19G28G40G41G42G43G44G49G53G54G55G56G57G58G61G64G80G81G82G83G84G85"
                             "G86G87G88G90G91G92G98G99G183G192",
                             kMetric},
                    Accepted{"LeadingZeroAndSign", "G01 G+0 D02 X1", kMetric},
                    Accepted{"ProgramNumber", "O1234", kMetric},
                    Accepted{"ProbeMove", "G10 X20 F100", kMetric},
                    Accepted{"FreeTextOfLowerCaseWords", "end of part one", kMetric},
                    Accepted{"CapitalLettersOutsideTheDialect", "E5 L2", kMetric},
                    Accepted{"OneMWordAndText", "M3 (then M8)", kMetric},
                    Accepted{"BadWordsInsideAComment", "G0 X1 (G73 g2 B5 M3 M8 X1e5)", kMetric},
                    Accepted{"BadWordsAfterASemicolon", "G0 X1 ; G73 Z 5 M3 M8", kMetric},
                    Accepted{"NothingDecodedAfterAnAssignment", "#1=5 G73 M3 M8", kMetric},
                    Accepted{"VariableReference", "G0 X#1 Y#2", kMetric},
                    Accepted{"ToolChangeMacroBlocks", "G04P200M35", kMetric},
                    Accepted{"SignsAndPoints", "G1 X-.5 Y+2. Z0", kMetric},
                    Accepted{"EmptyLine", "", kMetric},
                    Accepted{"SkippedByTheTickedBlockSkip", "G0 X1 /G73 (a) ; b", BlockReading{true, ProgramUnit::Millimetre, true}},
                    Accepted{"WithoutCommentsTheRestAfterAParenthesisIsNotFed", "G0 X1 (G73)", kWithoutComments}),
    CaseName{});

struct End {
    const char* name;
    const char* line;
    bool parenComments;
    const char* block;
};

class BlockEndAt : public testing::TestWithParam<End> {};

TEST_P(BlockEndAt, TheFirstSemicolonOutsideAComment) {
    const End& c = GetParam();
    EXPECT_EQ(BlockText(c.line, c.parenComments), c.block);
}

INSTANTIATE_TEST_SUITE_P(Lines, BlockEndAt,
                         testing::Values(End{"NoSemicolon", "G0 X5 (a)", true, "G0 X5 (a)"},
                                         End{"Semicolon", "G0 X5 ; then Z5", true, "G0 X5 "},
                                         End{"SemicolonFirst", ";G0 X5", true, ""},
                                         End{"InsideParentheses", "G0 (a;b) X5 ; c", true, "G0 (a;b) X5 "},
                                         End{"AfterAnUnclosedParenthesis", "G0 (a;b X5", true, "G0 (a;b X5"},
                                         End{"WithoutComments", "G0 (a;b) X5", false, "G0 (a"}),
                         CaseName{});

// A word of 10 MiB digits: the reason quotes the word's first 20 characters,
// and the check reads the line once (a quadratic reading of it would not end
// within the test's time).
TEST(HugeWord, GivesAShortReasonInOnePass) {
    const std::string line = "G0 X" + std::string(10u << 20, '7');
    const std::optional<std::string> reason = BlockRefusal(line, kMetric);
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, "the X word \"X7777777777777777777...\" is not a number");
    EXPECT_LE(reason->size(), 80u);
}

TEST(HugeWord, ManyLongMWordsStayShort) {
    std::string line;
    for (int n = 0; n < 1000; ++n) line += "M" + std::string(1000, '1') + " ";
    const std::optional<std::string> reason = BlockRefusal(line, kMetric);
    ASSERT_TRUE(reason.has_value());
    EXPECT_LE(reason->size(), 4 * (kQuotedWordLength + 6) + 60);
}

// Conversions of texts from program lines fail as StrToInt and StrToFloat
// do, quoting at most 20 characters.
TEST(HugeWord, ConversionErrorsQuoteTwentyCharacters) {
    const std::string digits = "1." + std::string(10u << 20, '5');
    try {
        WordInteger(digits);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "'1.555555555555555555...' is not a valid integer value");
    }
    try {
        WordFloat("1.2.3");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "'1.2.3' is not a valid floating point value");
    }
    EXPECT_EQ(WordInteger("42"), 42);
}

TEST(QuotedWordText, KeepsTwentyCharacters) {
    EXPECT_EQ(QuotedWord("X12345678901234567890"), "\"X1234567890123456789...\"");
    EXPECT_EQ(QuotedWord("X1234567890123456789"), "\"X1234567890123456789\"");
}

struct Number {
    const char* name;
    const char* text;
    const char* word;
};

class WordNumberText : public testing::TestWithParam<Number> {};

TEST_P(WordNumberText, HasNoExponent) {
    const Number& c = GetParam();
    EXPECT_EQ(WordNumber(c.text), c.word);
    EXPECT_FALSE(BlockRefusal(std::string("X") + WordNumber(c.text), kMetric).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, WordNumberText,
                         testing::Values(Number{"Plain", "12.5", "12.5"}, Number{"Negative", "-3", "-3"},
                                         Number{"Tiny", "3.9370078740157E-6", "0.000003937007874"},
                                         Number{"TinyNegative", "-5E-6", "-0.000005"},
                                         Number{"BelowEveryDigit", "1E-16", "0"}),
                         CaseName{});

}  // namespace

TEST(QuotedWordText, AValueKeepsItsFirstTwentyCharacters) {
    EXPECT_EQ(ShortWord("-45.5"), "-45.5");
    EXPECT_EQ(ShortWord(std::string(20, '1')), std::string(20, '1'));
    EXPECT_EQ(ShortWord(std::string(10 << 20, '1')), std::string(20, '1') + "...");
}
