/*
 * Checks the checked long double operations: each returns the plain result or throws EZeroDivide,
 * EInvalidOp or EOverflow, and those errors carry fixed texts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CheckedMath.h"
#include "Errors.h"

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

TEST(CheckedDiv, DividesOrRaisesTheRuntimeError) {
    EXPECT_EQ(CheckedDiv(10.0L, 4.0L), 2.5L);
    EXPECT_EQ(CheckedDiv(-1.0L, 8.0L), -0.125L);
    // A nonzero value over either signed zero is a division by zero, while 0/0 and a NaN operand
    // are invalid operations.
    EXPECT_THROW(CheckedDiv(1.0L, 0.0L), EZeroDivide);
    EXPECT_THROW(CheckedDiv(-1.0L, -0.0L), EZeroDivide);
    EXPECT_THROW(CheckedDiv(0.0L, 0.0L), EInvalidOp);
    EXPECT_THROW(CheckedDiv(kNaN, 2.0L), EInvalidOp);
    // max / 0.5 is twice the largest value, beyond range, so the quotient overflows.
    EXPECT_THROW(CheckedDiv(std::numeric_limits<long double>::max(), 0.5L), EOverflow);
}

TEST(CheckedSqrt, RefusesNegativeValues) {
    EXPECT_EQ(CheckedSqrt(6.25L), 2.5L);
    EXPECT_EQ(CheckedSqrt(0.0L), 0.0L);
    // Negative zero passes and compares equal to zero; any value below zero throws, even -1e-30.
    EXPECT_EQ(CheckedSqrt(-0.0L), 0.0L);
    EXPECT_THROW(CheckedSqrt(-1e-30L), EInvalidOp);
    EXPECT_THROW(CheckedSqrt(kNaN), EInvalidOp);
}

TEST(CheckedResult, PassesFiniteValuesOnly) {
    EXPECT_EQ(CheckedResult(1.5L), 1.5L);
    EXPECT_EQ(CheckedResult(std::numeric_limits<long double>::denorm_min()),
              std::numeric_limits<long double>::denorm_min());  // underflow passes
    EXPECT_THROW(CheckedResult(kNaN), EInvalidOp);
    EXPECT_THROW(CheckedResult(kInf), EOverflow);
    EXPECT_THROW(CheckedResult(-kInf), EOverflow);
}

TEST(MathErrors, CarryTheRuntimeTexts) {
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
}

}  // namespace
