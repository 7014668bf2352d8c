/*
 * Tests the number-text conversions. FloatToStr writes a general format with 15 significant
 * digits, and FormatFloat applies masks with exact ties rounded to even. StrToFloat and StrToInt
 * parse strictly and raise EConvertError with a fixed message, while the Try, Zero and Def
 * variants fail quietly. A second group checks plain decimals, sign of zero included, against
 * std::from_chars on named rows and on a repeatable FixedSweep. A third group checks every mask
 * and FloatToStr against reference texts rebuilt from std::to_chars, whose ties are settled by an
 * exact binary test. CaseName and PrintTo make each named row print by its name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "CommaLocale.h"
#include "Errors.h"
#include "FixedSweep.h"
#include "NamedCases.h"
#include "NumberText.h"

namespace {

// One expected FloatToStr text for a long double value.
struct FloatTextCase {
    long double value;
    const char* text;
};

TEST(FloatToStr, GeneralFormat) {
    // FloatToStr keeps 15 significant digits and drops trailing zeros. The text is fixed from 1E-5
    // up to just below 1E15 and in exponent form outside that range, with 'E' and no plus sign.
    // 1234567890123456 has 16 digits, so it rounds to 1.23456789012346 and moves to exponent form.
    const FloatTextCase cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.1, "0.1"},
        {25.4, "25.4"},
        {-25.98, "-25.98"},
        {1440, "1440"},
        {-148.5, "-148.5"},
        {0.5, "0.5"},
        {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {0.1L + 0.2L, "0.3"},  // 15 digits hide the binary noise
        {1.0L / 3.0L, "0.333333333333333"},
        {2.0L / 3.0L, "0.666666666666667"},
        // Lower boundary: 1E-5 itself is still fixed, anything below is exponent form.
        {0.000015, "0.000015"},
        {0.00001, "0.00001"},
        {0.0000099999, "9.9999E-6"},
        {0.000005, "5E-6"},
        {1.5E-7, "1.5E-7"},
        {-1.5E-7, "-1.5E-7"},
        // Upper boundary, judged after rounding to 15 digits.
        {999999999999999.0L, "999999999999999"},
        {999999999999999.9, "1E15"},
        {1E15, "1E15"},
        {-2.5E20, "-2.5E20"},
        {1E100, "1E100"},
        {1.25E-300, "1.25E-300"},
    };
    for (const auto& c : cases) {
        // The failing value is shown as a double beside the expected text.
        EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
    }
}

// Each value's text must read back to the same double, so writing and reading these values loses
// nothing.
TEST(FloatToStr, WrittenValuesReadBackEqual) {
    const double values[] = {0.1, 0.000005, -25.98, 25.4, 1440, 1E15, -2.5E20, 1.5E-7, 17.8562};
    for (double value : values) {
        EXPECT_EQ(StrToFloat(FloatToStr(value)), value) << FloatToStr(value);
    }
}

// Non-finite values give uppercase names, with a minus only for negative infinity.
TEST(FloatToStr, NonFiniteValues) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::infinity()), "INF");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::infinity()), "-INF");
}

struct MaskCase {
    const char* mask;
    long double value;
    const char* text;
};

// Before the point, '#' leaves out a lone leading zero and '0' keeps it. After the point, '0'
// forces a digit and '#' drops trailing zeros, and the point too when none remain. A negative that
// rounds to zero loses its sign, and rounding can carry into a new digit: 99.96 at one place gives
// 100.0.
TEST(FormatFloat, Masks) {
    const MaskCase cases[] = {
        {"#.0", 0.5, ".5"},
        {"#.0", 0, ".0"},
        {"#.0", 12.34, "12.3"},
        {"#.0", -0.5, "-.5"},
        {"#.0", -0.04, ".0"},  // rounds to zero: no sign
        {"#.00", 2, "2.00"},
        {"#.000", -1.2345, "-1.234"},  // 1.2345 lies just below the half in binary
        {"#.0000", 0.00004, ".0000"},
        {"#.0000", -12.34567, "-12.3457"},
        {"0.###", 1.5, "1.5"},
        {"0.###", 2, "2"},
        {"0.###", 0.25, "0.25"},
        {"0.###", 0.0004, "0"},
        {"0.###", -0.0004, "0"},
        {"0.###", 10.12345, "10.123"},
        {"0.###", 0.9999, "1"},
        {"0.0", 99.96, "100.0"},
        {"0.0", -0.0, "0.0"},
        {"0.00", 1.005, "1.00"},  // 1.005 is 1.00499999999999989... in binary
        {"0.00", 0.375, "0.38"},
        {"0", 2.4, "2"},
        {"0", -0.4, "0"},
        {"0", 1E20, "100000000000000000000"},
        {"0.000", 1440, "1440.000"},
        // Wider than a short text: all of its digits still come out.
        {"0.0", 0x1p256L, "115792089237316195423570985008687907853269984665640564039457584007913129639936.0"},
        {"#.000", -0x1p212L, "-6582018229284824168619876730229402019930943462534319453394436096.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.text)
            << c.mask << " " << static_cast<double>(c.value);
    }
}

// Displayed values round an exact half to the even neighbour, like every
// other real-to-integer conversion: 90 steps at 1440 steps/mm is 0.0625 mm.
TEST(FormatFloat, ExactTiesGoToTheEvenNeighbour) {
    // 90/1440 is exactly 0.0625, half way between .062 and .063 at three places, so it goes to the
    // even .062. 0.1875 lies between .187 and .188 and goes up to the even 8.
    const MaskCase cases[] = {
        {"#.000", 90.0L / 1440, ".062"},
        {"#.000", -90.0L / 1440, "-.062"},
        {"#.000", 0.1875, ".188"},
        {"#.0", 0.25, ".2"},
        {"#.0", 0.75, ".8"},
        {"#.0000", 0.03125, ".0312"},
        {"0.00", 0.125, "0.12"},
        {"0.00", -0.125, "-0.12"},
        {"0.###", 0.0625, "0.062"},
        {"0", 2.5, "2"},
        {"0", 3.5, "4"},
        {"0", -2.5, "-2"},
        {"0", 0.5, "0"},
        {"0", -0.5, "0"},  // rounds to zero: no sign
        {"0.0", 9.95, "9.9"},  // 9.95 lies below the half in binary: not a tie
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.text)
            << c.mask << " " << static_cast<double>(c.value);
    }
}

// The rounding mode is changed only around the two calls and restored before the checks run.
// Upward mode must not lift the 0.0625 tie, and downward mode must not drop the 0.1875 one.
TEST(FormatFloat, TiesDoNotDependOnTheThreadRoundingMode) {
    const int savedMode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const std::string upward = FormatFloat("#.000", 0.0625L);
    std::fesetround(FE_DOWNWARD);
    const std::string downward = FormatFloat("#.000", 0.1875L);
    std::fesetround(savedMode);
    EXPECT_EQ(upward, ".062");
    EXPECT_EQ(downward, ".188");
}

struct ParseCase {
    const char* text;
    double value;
};

// An exponent so negative that the result underflows reads as zero, while an overflowing one is
// refused in the next test.
TEST(StrToFloat, AcceptsThePlainNumberSyntax) {
    const ParseCase cases[] = {
        {"0", 0},        {"-25.98", -25.98}, {"+1.5", 1.5},      {".5", 0.5},
        {"5.", 5},       {"5E-6", 5E-6},      {"1.5e+7", 1.5E7}, {"-1E15", -1E15},
        {"0.000005", 0.000005}, {"1e-400", 0},  // underflow passes silently
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
    }
}

// Blanks, a decimal comma, hexadecimal, inf, nan, trailing letters and overflowing exponents are
// all refused. TryStrToFloat must also return false and leave its output at 7.
TEST(StrToFloat, RaisesTheConversionErrorWithTheRuntimeText) {
    const char* invalid[] = {"",    " 1",   "1 ",  "1,5", "abc",  "1e",   "-",    ".",
                             "e5",  "1.2.3", "--1", "1e+", "0x10", "inf",  "nan",  "1e400",
                             "-1e400", "12abc"};
    for (const char* text : invalid) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid floating point value");
        }
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
        EXPECT_EQ(value, 7) << "value changed by a failed parse of " << text;
    }
}

// Skipped where no decimal-comma locale can be made active. Under it, reading and writing must
// still use the point, and a comma must stay refused.
TEST(StrToFloat, IgnoresTheProcessLocale) {
    const CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    const double parsed = StrToFloat("25.4");
    const std::string written = FloatToStr(25.4);
    const std::string masked = FormatFloat("0.00", 1.5);
    double commaValue = 0;
    const bool commaAccepted = TryStrToFloat("25,4", commaValue);
    EXPECT_EQ(parsed, 25.4);
    EXPECT_EQ(written, "25.4");
    EXPECT_EQ(masked, "1.50");
    EXPECT_FALSE(commaAccepted);
}

struct IntCase {
    const char* text;
    int32_t value;
};

// Leading blanks are allowed. '$', '0x' and '0X' mark hexadecimal after an optional sign, and the
// range is that of int32_t. StrToIntZero must agree on every valid text.
TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
    const IntCase cases[] = {
        {"0", 0},           {"12", 12},          {"-7", -7},       {"+7", 7},
        {"  42", 42},       {"$1F", 31},         {"$ff", 255},     {"0x1F", 31},
        {"0X1f", 31},       {"-$10", -16},       {"007", 7},       {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},        {"$7FFFFFFF", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        EXPECT_EQ(StrToIntZero(c.text), c.value) << c.text;
    }
}

// Trailing blanks, fractions, exponents, bare prefixes and anything outside int32_t raise an
// error; $80000000 is one past $7FFFFFFF. StrToIntZero and StrToIntDef turn the same failures into
// 0 and the given default.
TEST(StrToInt, RaisesTheConversionErrorWithTheRuntimeText) {
    const char* invalid[] = {"",    " ",  "12 ", "1.5", "abc",  "12abc", "-",          "$",
                             "0x",  "0xG", "1e3", "- 1", "2147483648", "-2147483649", "$80000000",
                             "99999999999999999999"};
    for (const char* text : invalid) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
        EXPECT_EQ(StrToIntZero(text), 0) << text;
        EXPECT_EQ(StrToIntDef(text, -5), -5) << text;
    }
}

TEST(StrToIntZero, NeverFails) {
    EXPECT_EQ(StrToIntZero(""), 0);
    EXPECT_EQ(StrToIntZero("12"), 12);
    EXPECT_EQ(StrToIntZero("-7"), -7);
    EXPECT_EQ(StrToIntZero("1.5"), 0);
    EXPECT_EQ(StrToIntZero("abc"), 0);
}

// The most negative int64_t value prints with all its digits.
TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-9999999), "-9999999");
    EXPECT_EQ(IntToStr(50000000), "50000000");
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

}  // namespace

// ---------------------------------------------------------------------------
// Plain decimals ("10.5", "-2", "0.0001") are read in one pass of their own;
// every text must read as the full conversion reads it.

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// The full conversion: what StrToFloat gave for every text before.
bool FullConversion(const std::string& text, double& value) {
    // std::from_chars accepts no leading '+', so one is skipped. The text counts only if it is
    // consumed whole and gives a finite value, which rules out out-of-range results, inf and nan.
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

struct PlainCase {
    const char* name;
    const char* text;
};

class PlainDecimal : public ::testing::TestWithParam<PlainCase> {};

// -0 compares equal to 0, so the sign bit is checked separately to catch a negative zero read as
// positive.
TEST_P(PlainDecimal, ReadsAsTheFullConversionReadsIt) {
    const std::string text = GetParam().text;
    double expected = 0;
    ASSERT_TRUE(FullConversion(text, expected));
    double read = 0;
    ASSERT_TRUE(TryStrToFloat(text, read));
    EXPECT_EQ(std::signbit(read), std::signbit(expected));
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlainDecimal,
    ::testing::Values(PlainCase{"Zero", "0"}, PlainCase{"NegativeZero", "-0"}, PlainCase{"PointZero", "-.0"},
                      PlainCase{"Integer", "1000"}, PlainCase{"WithSign", "+5"}, PlainCase{"Fraction", "10.5"},
                      PlainCase{"TenthNotExact", "0.1"}, PlainCase{"Negative", "-2.345"},
                      PlainCase{"PointOnly", "1."}, PlainCase{"LeadingPoint", ".5"},
                      PlainCase{"LeadingZeros", "000012.500"}, PlainCase{"TenThousandth", "0.0001"},
                      PlainCase{"TwentyTwoPlaces", "0.0000000000000000000001"},
                      PlainCase{"TwentyThreePlaces", "0.00000000000000000000001"},
                      PlainCase{"NineteenDigits", "1234567890123456789"},
                      PlainCase{"TwentyDigits", "12345678901234567890"},
                      PlainCase{"TwoPow53", "9007199254740992"}, PlainCase{"TwoPow53PlusOne", "9007199254740993"},
                      PlainCase{"ManyDigitsAfterPoint", "3.14159265358979323846"},
                      PlainCase{"HalfwayBetweenDoubles", "9007199254740993.0"},
                      PlainCase{"Exponent", "1.5E3"}),
    CaseName{});

// Texts that are no number stay no number.
TEST(PlainDecimalRefusals, TextsThatAreNoNumberStayRefused) {
    // A sign, point or exponent alone, a second point, a comma, blanks, hexadecimal and a letter
    // are refused, and the output stays at 7.
    for (const char* text : {"", "+", "-", ".", "1.2.3", "1,5", " 1", "1 ", "--1", "1e", "0x10", "X10"}) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 7) << '"' << text << '"';
    }
}

// A fixed pseudo-random sweep of decimals of every length up to 20 digits,
// with the point anywhere and either sign.
TEST(PlainDecimalSweep, EveryTextReadsAsTheFullConversionReadsIt) {
    // The fixed seed makes every run produce the same texts, so any reported text can be tried
    // again.
    FixedSweep next(0x2545F4914F6CDD1Du);
    int differences = 0;
    // The loop stops after ten differences so a broken reader does not flood the report.
    for (int i = 0; i < 200000 && differences < 10; ++i) {
        const int digits = 1 + static_cast<int>(next() % 20);
        std::string text = next() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + next() % 10);
        // point runs from 0 to digits+1 and counts from the first digit, after any sign; digits+1
        // means no point. With 3 digits, point 0 gives ".123" and point 3 gives "123.".
        const size_t point = next() % (digits + 2);
        if (point <= static_cast<size_t>(digits)) text.insert(text.size() - static_cast<size_t>(digits) + point, ".");
        double expected = 0, read = 0;
        const bool full = FullConversion(text, expected);
        const bool ours = TryStrToFloat(text, read);
        // A difference is any disagreement on acceptance, on the value or on the sign of zero.
        if (full != ours || (full && (read != expected || std::signbit(read) != std::signbit(expected)))) {
            ++differences;
            ADD_FAILURE() << text;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Positions, cycle times and register values are formatted from the exact
// binary value with integer arithmetic; the texts are those that the C
// library's conversion (std::to_chars of the long double) gave before.

namespace {

// The formatting as it was: digits from std::to_chars, a tie to even.
std::string RoundedFixedBefore(long double magnitude, int decimals) {
    // The buffer holds the largest long double's integer digits plus the requested decimals, with
    // room for the point and a sign.
    auto fixed = [](long double m, int d) {
        std::string buffer(static_cast<size_t>(LDBL_MAX_10_EXP + d + 8), '\0');
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), m, std::chars_format::fixed, d);
        buffer.resize(static_cast<size_t>(end.ptr - buffer.data()));
        return buffer;
    };
    int binaryExponent = 0;
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^LDBL_MANT_DIG makes an integer of
    // all significant bits. Shifting out trailing zeros leaves an odd mantissa whose lowest bit
    // weighs 2^(trailingZeros + binaryExponent - LDBL_MANT_DIG).
    auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(magnitude, &binaryExponent), LDBL_MANT_DIG));
    int trailingZeros = 0;
    while (mantissa != 0 && (mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++trailingZeros;
    }
    // The value is an exact tie at `decimals` places when that lowest bit weighs 2^-(decimals+1),
    // since times 10^decimals it is then an odd number over 2. For 0.0625 at three places the
    // exponent is -3 and the mantissa shrinks to 1 after LDBL_MANT_DIG-1 shifts, so the sum is
    // -4+1+3 = 0.
    const bool tie = mantissa != 0 && trailingZeros + binaryExponent - LDBL_MANT_DIG + 1 + decimals == 0;
    if (!tie) return fixed(magnitude, decimals);
    // One more place prints the tie exactly, ending in 5. That 5 is dropped, and an odd last digit
    // is raised, carrying over nines and past the point. 0.1875 goes to 0.1875, then 0.187, then
    // 0.188; 2.5 at no places gives 2 and stays.
    std::string text = fixed(magnitude, decimals + 1);
    text.pop_back();
    if (text.back() == '.') text.pop_back();
    if ((text.back() - '0') % 2 != 0) {
        for (size_t i = text.size(); i-- > 0;) {
            if (text[i] == '.') continue;
            if (text[i] != '9') {
                ++text[i];
                return text;
            }
            text[i] = '0';
        }
        // Every digit was a nine, as for 9.5 at no places, which becomes 10.
        text.insert(text.begin(), '1');
    }
    return text;
}

// The 15 significant digits and the exponent as to_chars gave them.
std::pair<std::string, int> SignificantDigitsBefore(long double magnitude) {
    // Scientific form with 14 decimals gives 15 significant digits. The leading digit and the
    // fraction after it are joined, trailing zeros are dropped, and the exponent is read after
    // 'e'. 1e15 gives 1.00000000000000e+15, so the digits are "1" and the exponent is 15.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    const std::string text(buffer, end.ptr);
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, std::stoi(text.substr(e + 1))};
}

struct FormatCase {
    const char* name;
    long double value;
};

class FormatsAsBefore : public ::testing::TestWithParam<FormatCase> {};

// Each value through FormatFloat with every mask and through FloatToStr,
// against the digits as the library gave them.
void ExpectFormattedAsBefore(long double value) {
    // Masks "0" through "0.0000", each compared with the reference rounding of the magnitude.
    for (const int decimals : {0, 1, 2, 3, 4}) {
        const std::string mask = decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
        const std::string before = RoundedFixedBefore(std::fabs(value), decimals);
        // A minus is expected only when some digit is nonzero, since a value that rounds to zero
        // prints no sign.
        const bool nonZero = before.find_first_of("123456789") != std::string::npos;
        EXPECT_EQ(FormatFloat(mask, value), (value < 0 && nonZero ? "-" : "") + before)
            << mask << " " << static_cast<double>(value);
    }
    // Zero has no significant digits to compare; stripping its leading zeros below would leave
    // nothing.
    if (value == 0) return;
    const auto [digits, exponent] = SignificantDigitsBefore(std::fabs(value));
    const std::string text = FloatToStr(value);
    std::string shown;  // the digits FloatToStr wrote, in order
    for (const char c : text) {
        if (c == 'E') break;
        if (std::isdigit(static_cast<unsigned char>(c))) shown += c;
    }
    // Leading zeros of small fixed values and all trailing zeros are dropped, so only the
    // significant digits remain, as in SignificantDigitsBefore.
    shown.erase(0, std::min(shown.find_first_not_of('0'), shown.size()));
    while (shown.size() > 1 && shown.back() == '0') shown.pop_back();
    EXPECT_EQ(shown, digits) << text << " " << static_cast<double>(value);
    // Inside the fixed-form range, the text read back and written again must come out the same.
    if (exponent >= -5 && exponent < 15) {
        const long double back = StrToFloat(text);
        EXPECT_EQ(FloatToStr(back), text);
    }
}

TEST_P(FormatsAsBefore, TheSameDigitsForEveryMaskAndInGeneralFormat) { ExpectFormattedAsBefore(GetParam().value); }

// NearlyATie lies 2^-60 above the 0.0625 tie and must round up at three places, and AllNines must
// carry through every nine at each mask.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatsAsBefore,
    ::testing::Values(FormatCase{"Zero", 0.0L}, FormatCase{"Half", 0.5L}, FormatCase{"NegativeHalf", -0.5L},
                      FormatCase{"TieAtThreePlaces", 0.0625L}, FormatCase{"TieUp", 0.1875L},
                      FormatCase{"NearlyATie", 0.0625L + 0x1p-60L}, FormatCase{"NinesCarry", 9.9995L},
                      FormatCase{"AllNines", 999.99999999999999L}, FormatCase{"TenthNotExact", 0.1L},
                      FormatCase{"StepsOverPulses", 12345.0L / 1440}, FormatCase{"InchSteps", 25400.0L / 25400.0L},
                      FormatCase{"InchPosition", 27940.0L / (1000 * 25.4L)}, FormatCase{"CycleTime", 234.0L / 10},
                      FormatCase{"Negative", -10.0L}, FormatCase{"Tiny", 1e-7L}, FormatCase{"SmallestFixed", 1e-5L},
                      FormatCase{"Large", 123456789012345.0L}, FormatCase{"AtExponentForm", 1e15L},
                      FormatCase{"BeyondExactRange", 1e20L}, FormatCase{"TwoPow62", 0x1p62L}),
    CaseName{});

// A sweep of positions and times: steps over steps per unit at the common
// scales, with ties among them, from tiny to large.
TEST(FormatsAsBeforeSweep, PositionsAndTimesOfEveryScale) {
    // Steps range over [-2000000000, 2000000000) and are divided by one of the per-unit scales.
    // Every fifth value is further divided by 1000 to reach small magnitudes.
    FixedSweep next(0xD1B54A32D192ED03u);
    const long double units[] = {1000.0L, 1440.0L, 1000 * 25.4L, 2000.0L, 400.0L, 10.0L, 16.0L};
    // The sweep stops at the first failure, so one broken case reports once rather than thousands
    // of times.
    for (int i = 0; i < 20000 && !::testing::Test::HasFailure(); ++i) {
        const auto steps = static_cast<long double>(static_cast<int64_t>(next() % 4000000000u) - 2000000000);
        const long double value = steps / units[next() % std::size(units)] / (i % 5 == 0 ? 1000 : 1);
        ExpectFormattedAsBefore(value);
    }
}

}  // namespace
