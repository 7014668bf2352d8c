// The offset expression: sums, rounding, the letter rule, the exponent form
// the console writes, the texts that stop a store and those it refuses as no
// number.
#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "NamedCases.h"
#include "OffsetExpression.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// result is the normalised text EvaluateOffsetText returns, compared as a string, not as a number.
struct SumCase {
    const char* name;
    const char* text;
    const char* result;
};

class OffsetSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(OffsetSums, NormaliseToTheRoundedSum) { EXPECT_EQ(EvaluateOffsetText(GetParam().text), GetParam().result); }

// Examples: "1+2.5E2-1" is 1 + 250 - 1 = 250. "6E-5" is 0.00006, which rounds up to 0.0001 at four
// decimals. "1e3" gives 1 because a lower-case e counts as a letter and the number ends there.
INSTANTIATE_TEST_SUITE_P(
    Expressions, OffsetSums,
    ::testing::Values(SumCase{"ChainOfTerms", "12.5+3-0.25", "15.25"}, SumCase{"LeadingMinus", "-5+10", "5"},
                      SumCase{"LeadingPlus", "+2", "2"}, SumCase{"PlainNumber", "42", "42"},
                      SumCase{"FourDecimals", "1.23456", "1.2346"}, SumCase{"BelowHalfTheLastPlace", "0.00004", "0"},
                      SumCase{"NegativeRoundingToZeroHasNoSign", "-0.00004", "0"},
                      SumCase{"LettersOnly", "abc", "0"}, SumCase{"LetterAfterTheNumber", "3X", "3"},
                      SumCase{"LetterBeforeTheNumber", "X3", "0"}, SumCase{"LowerCaseEIsALetter", "1e3", "1"},
                      SumCase{"LeadingBlankDropsTheLastTerm", " 5", "0"}, SumCase{"TrailingBlank", "5 ", "5"},
                      SumCase{"EmptyEditIsZero", "", "0"}, SumCase{"PointForms", ".5+5.", "5.5"},
                      SumCase{"DecimalCommaDropsTheFraction", "1,5", "1"},
                      SumCase{"ExponentFormOfTheGeneralFormat", "1E-6", "0"},
                      SumCase{"SmallExponentFormRoundsUp", "6E-5", "0.0001"},
                      SumCase{"ExponentFormWithPointAndSign", "-1.5E-4+1", "0.9998"},
                      SumCase{"LargeExponentForm", "2E14", "200000000000000"},
                      SumCase{"ExponentFormInsideAChain", "1+2.5E2-1", "250"},
                      SumCase{"EWithoutMantissaIsALetter", "E5", "0"}, SumCase{"EWithoutExponentIsALetter", "5E", "5"}),
    CaseName{});

// message is the EConvertError text. It quotes the term that failed to convert, which is empty
// where a sign has no number after it.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

class OffsetErrors : public ::testing::TestWithParam<BadCase> {};

// Catching EConvertError lets its text be checked. Any other exception escapes and fails the test,
// and no exception at all reaches FAIL.
TEST_P(OffsetErrors, RaiseTheConversionErrorOfTheBadTerm) {
    try {
        EvaluateOffsetText(GetParam().text);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// In "2+3:4" only the second term, "3:4", is quoted. The first term converts before the bad one is
// met.
INSTANTIATE_TEST_SUITE_P(
    Expressions, OffsetErrors,
    ::testing::Values(BadCase{"SignAtTheEnd", "5+", "'' is not a valid floating point value"},
                      BadCase{"BlanksAroundASign", "5 + 3", "'' is not a valid floating point value"},
                      BadCase{"TwoSigns", "1-+2", "'' is not a valid floating point value"},
                      BadCase{"TwoLeadingSigns", "++5", "'' is not a valid floating point value"},
                      BadCase{"TwoDecimalMarks", "1.2.3", "'1.2.3' is not a valid floating point value"},
                      BadCase{"Slash", "1/2", "'1/2' is not a valid floating point value"},
                      BadCase{"ColonInATerm", "2+3:4", "'3:4' is not a valid floating point value"}),
    CaseName{});

// What the store refuses as no number: every text whose sum drops part of
// what was typed, or that is empty or blank.
struct TextCase {
    // When refused is true, OffsetTextRefusal must return "is not a number"; otherwise it must
    // return an empty string.
    const char* name;
    const char* text;
    bool refused;
};

class OffsetTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(OffsetTexts, AreNumbersOnlyWhenTheSumDropsNothing) {
    EXPECT_EQ(OffsetTextRefusal(GetParam().text), GetParam().refused ? "is not a number" : "");
}

// Some texts that EvaluateOffsetText turns into a number are still refused here: "3X" sums to 3
// and " 5" loses its term. "5  " is accepted because trailing blanks drop nothing.
INSTANTIATE_TEST_SUITE_P(
    Expressions, OffsetTexts,
    ::testing::Values(TextCase{"ChainOfTerms", "12.5+3-0.25", false}, TextCase{"LeadingMinus", "-5+10", false},
                      TextCase{"LeadingPlus", "+2", false}, TextCase{"TrailingBlanks", "5  ", false},
                      TextCase{"PointForms", ".5+5.", false}, TextCase{"ExponentForm", "-1.5E-4+1", false},
                      TextCase{"Letters", "abc", true}, TextCase{"NotANumber", "NaN", true},
                      TextCase{"Infinity", "inf", true}, TextCase{"Empty", "", true}, TextCase{"Blanks", "   ", true},
                      TextCase{"LeadingBlank", " 5", true}, TextCase{"LetterAfterTheNumber", "3X", true},
                      TextCase{"LowerCaseExponent", "1e308", true}, TextCase{"DecimalComma", "1,5", true},
                      TextCase{"EWithoutMantissa", "E5", true}, TextCase{"EWithoutExponent", "5E", true}),
    CaseName{});

// In ten-thousandths, 9E14 is 9E18 and 1E15 is 1E19. The first is still written out in full, and
// the second raises EOverflow.
TEST(OffsetExpression, ASumBeyondTheRangeOfTenThousandthsOverflows) {
    EXPECT_EQ(EvaluateOffsetText("900000000000000"), "900000000000000");
    EXPECT_THROW(EvaluateOffsetText("1E15"), EOverflow);
}

}  // namespace
