#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "Errors.h"
#include "Rounding.h"

namespace {

struct RoundCase {
    long double value;
    int64_t expected;
};

TEST(RoundHalfEven, RoundsToNearestAndTiesToEven) {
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
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << static_cast<double>(c.value);
    }
}

TEST(RoundHalfEven, IndependentOfTheThreadRoundingMode) {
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
    EXPECT_THROW(RoundHalfEven(9223372036854775808.0L), EOverflow);
    EXPECT_THROW(RoundHalfEven(-9223372036854775809.0L), EOverflow);
    EXPECT_THROW(RoundHalfEven(1e30L), EOverflow);
}

TEST(TruncTowardZero, CutsTheFractionWithTheSameChecks) {
    EXPECT_EQ(TruncTowardZero(2.9L), 2);
    EXPECT_EQ(TruncTowardZero(-2.9L), -2);
    EXPECT_EQ(TruncTowardZero(-0.5L), 0);
    EXPECT_THROW(TruncTowardZero(std::numeric_limits<long double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(TruncTowardZero(1e19L), EOverflow);
    EXPECT_THROW(TruncTowardZero(-std::numeric_limits<long double>::infinity()), EOverflow);
}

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
