/*
 * Tests RoundHalfEven, TruncTowardZero and Wrap32 against fixed expected values, then checks the
 * two conversions against reference conversions written here with floor, fmod and trunc. For each
 * value, Outcome turns the integer or the error name into a string, and those strings are compared
 * in each of the four thread rounding modes. A seeded sweep adds up to 200000 generated values at
 * many scales. Every third one is snapped to a multiple of a quarter so that ties are frequent.
 * Tests that change the rounding mode restore the saved one before their expectations run.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

#include "Errors.h"
#include "FixedSweep.h"
#include "NamedCases.h"
#include "Rounding.h"

namespace {

// One input and the integer RoundHalfEven must give for it.
struct RoundCase {
    long double value;
    int64_t expected;
};

TEST(RoundHalfEven, RoundsToNearestAndTiesToEven) {
    // Ties go to the even neighbour for both signs, so -0.5 gives 0 and -1.5 gives -2, while
    // near-ties go to the nearer integer. The last two entries are the ends of the int64 range and
    // must convert without an error.
    const RoundCase cases[] = {
        {0.5L, 0},
        {1.5L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-0.5L, 0},
        {-1.5L, -2},
        {-2.5L, -2},
        {2.4999999L, 2},
        {2.5000001L, 3},
        {-2.5000001L, -3},
        {0.0L, 0},
        {-0.0L, 0},
        // 10.0625 * 1000 is exactly 10062.5 in binary: the tie goes to the even neighbour.
        {10.0625L * 1000, 10062},
        // A value that is not a tie in long double but would be one in double.
        {4503599627370496.5L, 4503599627370496},
        {4503599627370497.5L, 4503599627370498},
        {9223372036854775807.0L, 9223372036854775807LL},
        {-9223372036854775808.0L, std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        // The value is printed as double only for the failure message.
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
    }
}

TEST(RoundHalfEven, IndependentOfTheThreadRoundingMode) {
    // Under FE_UPWARD, a conversion that followed the thread's mode would give 3 for both 2.5 and
    // 2.2, where 2 is expected. All three calls run before the mode is restored.
    const int savedMode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const int64_t tie = RoundHalfEven(2.5L);
    const int64_t below = RoundHalfEven(2.2L);
    std::fesetround(FE_DOWNWARD);
    const int64_t negativeTie = RoundHalfEven(-3.5L);
    std::fesetround(savedMode);
    EXPECT_EQ(tie, 2);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(negativeTie, -4);
}

TEST(RoundHalfEven, RaisesForNaNAndOutOfRange) {
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(RoundHalfEven(std::numeric_limits<long double>::infinity()), EOverflow);
    EXPECT_THROW(RoundHalfEven(-std::numeric_limits<long double>::infinity()), EOverflow);
    // 2^63 is one past the largest int64 and -2^63-1 is one below the smallest. NaN raises
    // EInvalidOp, while infinities and finite values out of range raise EOverflow.
    EXPECT_THROW(RoundHalfEven(9223372036854775808.0L), EOverflow);
    EXPECT_THROW(RoundHalfEven(-9223372036854775809.0L), EOverflow);
    EXPECT_THROW(RoundHalfEven(1e30L), EOverflow);
}

TEST(TruncTowardZero, CutsTheFractionWithTheSameChecks) {
    EXPECT_EQ(TruncTowardZero(2.9L), 2);
    EXPECT_EQ(TruncTowardZero(-2.9L), -2);
    // Truncation moves toward zero, so -0.5 gives 0 and not -1. 1e19 is above 2^63 (about
    // 9.22e18), so it overflows.
    EXPECT_EQ(TruncTowardZero(-0.5L), 0);
    EXPECT_THROW(TruncTowardZero(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(TruncTowardZero(1e19L), EOverflow);
    EXPECT_THROW(TruncTowardZero(-std::numeric_limits<long double>::infinity()), EOverflow);
}

// The low 32 bits are read as signed. So 2^31 becomes -2^31, 2^32-1 becomes -1, 2^32+5 becomes 5
// and -2^31-1 becomes 2^31-1.
TEST(Wrap32, KeepsTheLowBitsInTwosComplement) {
    EXPECT_EQ(Wrap32(0), 0);
    EXPECT_EQ(Wrap32(-1), -1);
    EXPECT_EQ(Wrap32(2147483647LL), 2147483647);
    EXPECT_EQ(Wrap32(2147483648LL), -2147483647 - 1);
    EXPECT_EQ(Wrap32(4294967295LL), -1);
    EXPECT_EQ(Wrap32(4294967296LL + 5), 5);
    EXPECT_EQ(Wrap32(-2147483649LL), 2147483647);
}

}  // namespace

// ---------------------------------------------------------------------------
// The conversions against the way they were computed before (floor, fmod
// and trunc in long double, then a checked conversion): the same integer or
// the same error for every value, in every rounding mode of the thread.

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// 2^63, the first integer above the int64 range.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

// Takes a value already rounded to an integer and accepts [-2^63, 2^63). So -2^63 converts and
// 2^63 raises EOverflow, and the cast is reached only in range.
int64_t CheckedToInt64Before(long double integral) {
    if (std::isnan(integral)) throw EInvalidOp();
    if (integral >= kTwoPow63 || integral < -kTwoPow63) throw EOverflow();
    return static_cast<int64_t>(integral);
}

// The fraction value - floor(value) lies in [0, 1). Above a half it rounds up, and at exactly a
// half it keeps lower only when fmod(lower, 2) is zero. For example, 2.5 has lower 2 and gives 2,
// while 3.5 has lower 3, fmod 1, and gives 4. For -1.5, lower is -2 and fmod(-2, 2) is -0.0, which
// compares equal to 0.0, so the result is -2.
int64_t RoundHalfEvenBefore(long double value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
    const long double lower = std::floor(value);
    const long double fraction = value - lower;
    long double nearest = lower;
    if (fraction > 0.5L) {
        nearest = lower + 1.0L;
    } else if (fraction == 0.5L) {
        nearest = std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
    }
    return CheckedToInt64Before(nearest);
}

// NaN is passed on to trunc, and the checked conversion raises EInvalidOp for it.
int64_t TruncTowardZeroBefore(long double value) {
    if (std::isinf(value)) throw EOverflow();
    return CheckedToInt64Before(std::trunc(value));
}

// What a conversion gave: its integer, or the error it raised.
std::string Outcome(int64_t (*convert)(long double), long double value) {
    // Only EInvalidOp and EOverflow become names; any other exception leaves Outcome, and gtest
    // reports it as a failure of the test.
    try {
        return std::to_string(convert(value));
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EOverflow&) {
        return "EOverflow";
    }
}

// Give the conversions under test the plain type int64_t(*)(long double) of the references, so
// Outcome can take either.
int64_t RoundHalfEvenNow(long double value) { return RoundHalfEven(value); }
int64_t TruncTowardZeroNow(long double value) { return TruncTowardZero(value); }

// The name goes with the value; CaseName{} is passed as the suite's name generator.
struct ConversionCase {
    const char* name;
    long double value;
};

class ConversionLikeBefore : public ::testing::TestWithParam<ConversionCase> {};

// The four rounding modes of <cfenv>, set in turn around the conversions under test.
constexpr int kRoundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

TEST_P(ConversionLikeBefore, SameIntegerOrSameErrorInEveryRoundingMode) {
    const long double value = GetParam().value;
    // The reference outcomes are computed once, in the mode the test starts in. Every mode's
    // results must then match them.
    const std::string roundedBefore = Outcome(RoundHalfEvenBefore, value);
    const std::string cutBefore = Outcome(TruncTowardZeroBefore, value);
    const int savedMode = std::fegetround();
    for (const int mode : kRoundingModes) {
        std::fesetround(mode);
        const std::string rounded = Outcome(RoundHalfEvenNow, value);
        const std::string cut = Outcome(TruncTowardZeroNow, value);
        // Restored after each mode's pair of calls, so the expectations and everything after the
        // test run in the starting mode.
        std::fesetround(savedMode);
        EXPECT_EQ(rounded, roundedBefore) << "RoundHalfEven, rounding mode " << mode;
        EXPECT_EQ(cut, cutBefore) << "TruncTowardZero, rounding mode " << mode;
    }
}

// Powers of two at the edge of int32, of double's exact integers and of half the int64 range; the
// cases put ties and neighbours around them.
constexpr long double kTwoPow31 = 2147483648.0L;
constexpr long double kTwoPow53 = 9007199254740992.0L;
constexpr long double kTwoPow62 = 4611686018427387904.0L;

// For TieToTwoPow63Overflows, 2^63-0.5 has odd lower 2^63-1, so the tie goes up to 2^63 and
// overflows. For NegativeTieToSmallest, lower is -2^63, which is even, so it converts.
INSTANTIATE_TEST_SUITE_P(
    Values, ConversionLikeBefore,
    ::testing::Values(
        ConversionCase{"Zero", 0.0L}, ConversionCase{"NegativeZero", -0.0L},
        ConversionCase{"SmallestDenormal", std::numeric_limits<long double>::denorm_min()},
        ConversionCase{"NegativeSmallestNormal", -std::numeric_limits<long double>::min()},
        ConversionCase{"Tiny", 1e-300L}, ConversionCase{"JustBelowAHalf", 0.5L - 0x1p-65L},
        ConversionCase{"AHalfToEvenZero", 0.5L}, ConversionCase{"NegativeHalfToEvenZero", -0.5L},
        ConversionCase{"JustAboveAHalf", 0.5L + 0x1p-64L}, ConversionCase{"OddTieGoesUp", 1.5L},
        ConversionCase{"NegativeOddTieGoesDown", -1.5L}, ConversionCase{"EvenTieStays", 2.5L},
        ConversionCase{"NegativeEvenTieStays", -2.5L}, ConversionCase{"NotATie", 2.4999999L},
        ConversionCase{"TieOfSteps", 10.0625L * 1000},
        ConversionCase{"BelowTwoPow31OddTie", kTwoPow31 - 0.5L},
        ConversionCase{"TwoPow31EvenTie", kTwoPow31 + 0.5L},
        ConversionCase{"NegativeTwoPow31Tie", -kTwoPow31 - 0.5L},
        ConversionCase{"BelowTwoPow53OddTie", kTwoPow53 - 0.5L},
        ConversionCase{"TwoPow53EvenTie", kTwoPow53 + 0.5L},
        ConversionCase{"AboveTwoPow53OddTie", kTwoPow53 + 1.5L},
        ConversionCase{"NegativeTwoPow53Tie", -kTwoPow53 - 1.5L},
        ConversionCase{"BelowTwoPow62Tie", kTwoPow62 - 0.5L}, ConversionCase{"TwoPow62", kTwoPow62},
        ConversionCase{"NegativeTwoPow62", -kTwoPow62}, ConversionCase{"AboveTwoPow62", kTwoPow62 + 1.0L},
        ConversionCase{"LargestInt64", kTwoPow63 - 1.0L},
        ConversionCase{"TieToTwoPow63Overflows", kTwoPow63 - 0.5L},
        ConversionCase{"TwoPow63Overflows", kTwoPow63}, ConversionCase{"SmallestInt64", -kTwoPow63},
        ConversionCase{"NegativeTieToSmallest", -kTwoPow63 + 0.5L},
        ConversionCase{"BelowSmallestOverflows", -kTwoPow63 - 1.0L}, ConversionCase{"Huge", 1e30L},
        ConversionCase{"Largest", std::numeric_limits<long double>::max()},
        ConversionCase{"Infinity", std::numeric_limits<long double>::infinity()},
        ConversionCase{"NegativeInfinity", -std::numeric_limits<long double>::infinity()},
        ConversionCase{"NaN", std::numeric_limits<long double>::quiet_NaN()}),
    CaseName{});

// Many more values, ties and near-ties at every scale from below one half
// to beyond the range: mantissas of a fixed pseudo-random sequence, cut to
// quarters and halves so that ties come often.
TEST(ConversionLikeBeforeSweep, SameIntegerOrSameErrorFromTinyToBeyondTheRange) {
    // Seeded with a constant, so each run draws the same values and a reported value recurs.
    FixedSweep next(0x9E3779B97F4A7C15u);
    int differences = 0;
    // Stops after ten differences, so a systematic mismatch reports ten values rather than
    // thousands.
    for (int i = 0; i < 200000 && differences < 10; ++i) {
        // next() % 72 is 0..71, so the exponent is -4..67.
        const int exponent = static_cast<int>(next() % 72) - 4;  // 2^-4 .. 2^67
        // ldexp scales by 2^(exponent-53), so a mantissa under 2^53 lands under 2^exponent.
        // Exponent 67 reaches past 2^63, and -4 stays under 1/16.
        long double value = std::ldexp(static_cast<long double>(next() >> 11), exponent - 53);
        // Multiply by 4, round, divide by 4. For example, 2.4 becomes round(9.6)/4 = 2.5, a tie.
        if (i % 3 == 0) value = std::ldexp(std::round(std::ldexp(value, 2)), -2);
        // The low bit of a further draw makes about half the values negative.
        if (next() & 1) value = -value;
        // Runs only in the thread's current mode, unlike the parameterized suite.
        const bool same = Outcome(RoundHalfEvenNow, value) == Outcome(RoundHalfEvenBefore, value) &&
                          Outcome(TruncTowardZeroNow, value) == Outcome(TruncTowardZeroBefore, value);
        if (!same) {
            ++differences;
            ADD_FAILURE() << "differs at " << static_cast<double>(value);
        }
    }
}

}  // namespace
