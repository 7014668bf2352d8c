// The walk's arithmetic: the turn after each touch, clockwise and counter-
// clockwise, with coincident touches; and the closing test.
#include <gtest/gtest.h>

#include <numbers>

#include "ContourWalkGeometry.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr double kPi = std::numbers::pi;

struct TurnCase {
    const char* name;
    double probeAngle;
    PlanePoint previous, latest;
    int q;
    double expected;
};

class Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turn, PointsTheProbeAQuarterTurnBackFromTheTravel) {
    const TurnCase& k = GetParam();
    EXPECT_NEAR(NextProbeAngle(k.probeAngle, k.previous, k.latest, k.q), k.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, Turn,
    ::testing::Values(
        // Up the left face of a part, clockwise: probing along + first axis.
        TurnCase{"ClockwiseUpALeftFace", 0, {0, 0}, {0, 1}, +1, 0},
        // Along the top, clockwise: probing down.
        TurnCase{"ClockwiseAlongATop", 0, {0, 5}, {1, 5}, +1, -kPi / 2},
        // Counter-clockwise down the left face: probing along + first axis.
        TurnCase{"CounterClockwiseDownALeftFace", 0, {0, 1}, {0, 0}, -1, 3 * kPi / 2 + kPi / 2},
        // Over a surface in XZ toward + X: probing down.
        TurnCase{"OverASurfaceTowardPlusX", 3 * kPi / 2, {0, -2}, {0.5, -2}, +1, -kPi / 2},
        // Two touches at one place show no direction: the probe keeps its own.
        TurnCase{"CoincidentTouchesKeepTheAngle", 1.25, {3, 4}, {3, 4}, +1, 1.25}),
    CaseName{});

struct ClosingCase {
    const char* name;
    int pointsWritten;
    PlanePoint latest;
    bool closed;
};

class Closing : public ::testing::TestWithParam<ClosingCase> {};

// First point (10, 20), PointDist 1.
TEST_P(Closing, HoldsAfterSixPointsCloserThanPointDistAlongTheAxes) {
    const ClosingCase& k = GetParam();
    EXPECT_EQ(WalkHasClosed(k.pointsWritten, {10, 20}, k.latest, 1), k.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, Closing,
    ::testing::Values(ClosingCase{"FivePointsNeverClose", 5, {10, 20}, false},
                      ClosingCase{"SixPointsBackAtTheStart", 6, {10, 20}, true},
                      ClosingCase{"SumOfBothDifferencesBelowPointDist", 9, {10.4, 19.5}, true},
                      ClosingCase{"SumEqualToPointDistIsNotCloser", 9, {10.5, 19.5}, false},
                      ClosingCase{"EachBelowButTheSumAbove", 9, {10.7, 20.7}, false}),
    CaseName{});

TEST(PointAlong, MovesByTheDistanceAlongTheAngle) {
    const PlanePoint p = PointAlong({1, 2}, 2, kPi / 2);
    EXPECT_NEAR(p.a, 1, 1e-15);
    EXPECT_DOUBLE_EQ(p.b, 4);
}

}  // namespace
