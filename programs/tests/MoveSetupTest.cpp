// The move set-ups: speed words with half-to-even rounding, the feed split
// over the axes, the look-ahead of a G01 line with its corner factor and
// near-end rule, the tool length and radius of H and D, and the path
// geometry the look-ahead reads.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "MoveSetup.h"
#include "PathGeometry.h"

namespace {

TEST(RapidSpeedWordTest, RoundsHalfToEvenAndScalesWithStepsOverrideAndMaxVelocity) {
    struct Case {
        double stepsPerMm;
        int32_t percent, maxVel, word;
    };
    const Case cases[] = {
        {1000, 100, 5000, 1500000},
        {500, 1, 1, 2},   // 1.5
        {3500, 1, 1, 10}, // 10.5: to the even neighbour
        {2500, 1, 1, 8},  // 7.5
        {1000, 0, 5000, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RapidSpeedWord(k.stepsPerMm, k.percent, k.maxVel), k.word) << k.stepsPerMm << " " << k.percent;
}

TEST(FeedSpeedWordsTest, SplitsTheFeedOverThePresentAxesByTheirStepsPerMmAndGivesStandingAxes10000) {
    struct Case {
        const char* name;
        int64_t delta[4];
        double stepsPerMm[4];
        bool present[4];
        int32_t percent;
        double feed;
        int32_t words[4];
    };
    const Case cases[] = {
        // G01 X10 Y10 F600: round(300 x 600 / sqrt 2) on both axes.
        {"diagonal at 1000", {10000, 10000, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, true, true}, 100, 600,
         {127279, 127279, 10000, 10000}},
        {"half to even down", {1000, 0, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, true, true}, 1, 1.5,
         {4, 10000, 10000, 10000}},  // 4.5
        {"half to even up", {1000, 0, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, true, true}, 1, 2.5,
         {8, 10000, 10000, 10000}},  // 7.5
        {"3-4-5 at 1000", {3000, 4000, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, false, false}, 100, 1000,
         {180000, 240000, 0, 0}},
        // An absent axis counts for nothing in the length and gets no word.
        {"absent axis", {3000, 4000, 0, 0}, {1000, 1000, 1000, 1000}, {true, false, false, false}, 100, 1000,
         {300000, 0, 0, 0}},
        {"no length", {0, 0, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, true, true}, 100, 1000,
         {10000, 10000, 10000, 10000}},
        {"no feed", {500, 70, 0, 0}, {1000, 1000, 1000, 1000}, {true, true, true, true}, 100, 0,
         {10000, 10000, 10000, 10000}},
        // 1440 steps per mm: F1000 along X is 0.3 x 1440 x 1000 = 432000,
        // 1000 mm/min as the controller turns words into speed.
        {"one axis at 1440", {14400, 0, 0, 0}, {1440, 1440, 1440, 1440}, {true, true, true, true}, 100, 1000,
         {432000, 10000, 10000, 10000}},
        // X 3 mm at 1440 steps, Y 4 mm at 500 steps: the split is by mm.
        {"mixed steps per mm", {4320, 2000, 0, 0}, {1440, 500, 1000, 1000}, {true, true, false, false}, 100, 1000,
         {259200, 120000, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int32_t words[4] = {};
        FeedSpeedWords(k.delta, k.stepsPerMm, k.present, k.percent, k.feed, words);
        for (int n = 0; n < 4; ++n) EXPECT_EQ(words[n], k.words[n]) << "axis " << n;
    }
}

TEST(FeedSpeedWordsTest, AFeedFitsWhileTheWordOfTheAxisWithMostStepsFitsTheController) {
    EXPECT_TRUE(FeedSpeedFits(7158278, 100, 1000));    // 2147483400
    EXPECT_FALSE(FeedSpeedFits(7158279, 100, 1000));   // 2147483700
    EXPECT_TRUE(FeedSpeedFits(4971026, 100, 1440));    // 2147483232
    EXPECT_FALSE(FeedSpeedFits(4971027, 100, 1440));   // 2147483664
}

TEST(PathGeometryTest, CornerMeasureIsTwoStraightOnRootTwoSquareAndZeroReversing) {
    struct Case {
        double p0[4], p1[4], p2[4];
        double measure;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, std::numbers::sqrt2},
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}, 2},
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {{0, 0, 0, 0}, {0, 0, 5, 0}, {0, 0, 5, 7}, std::numbers::sqrt2},  // A counts like a length
        {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 0}, 1.0},
        {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, 0.000000001},
    };
    for (const Case& k : cases) EXPECT_NEAR(CornerMeasure(k.p0, k.p1, k.p2), k.measure, 1e-12);
    const double a[4] = {1, 2, 3, 4}, b[4] = {2, 4, 6, 8};
    EXPECT_DOUBLE_EQ(PathLength(a, b), std::sqrt(30.0));
}

// The block executor takes the corner's lengths, measure and turn at once:
// each the same value as its own function gives.
TEST(PathGeometryTest, TheCornerAtOnceHasTheValuesOfItsParts) {
    struct Case {
        const char* name;
        double p0[4], p1[4], p2[4];
    };
    const Case cases[] = {
        {"RightAngle", {0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}},
        {"StraightOn", {0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}},
        {"Reversal", {0, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}},
        {"SharpTurn", {0.5, -1.25, 3, 0}, {10.125, 7.75, -2, 1}, {1, 2, 3, 4}},
        {"NoOutgoingSegment", {0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0, 0, 0}},
        {"NoSegmentAtAll", {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const PathCorner corner = MeasurePathCorner(k.p0, k.p1, k.p2);
        EXPECT_EQ(corner.lengthIn, PathLength(k.p0, k.p1));
        EXPECT_EQ(corner.lengthOut, PathLength(k.p1, k.p2));
        EXPECT_EQ(corner.measure, CornerMeasure(k.p0, k.p1, k.p2));
        EXPECT_EQ(corner.turnsBack, PathTurnsBack(k.p0, k.p1, k.p2));
    }
}

// The local date and time as days since 30 December 1899, as the civil date
// and time of the C library's local time give them, also around a change of
// the zone's offset: the offset is looked up again once a minute, in a zone
// here that goes from UTC+1 to UTC+2 at 01:00 UTC on 31 March 2024.
class LocalDateTimeDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        if (zone) savedZone_ = zone;
        hadZone_ = zone != nullptr;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_) setenv("TZ", savedZone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // The days from the civil date and time that localtime_r gives.
    static double CivilDays(std::chrono::system_clock::time_point at) {
        using namespace std::chrono;
        const std::time_t seconds = system_clock::to_time_t(at);
        std::tm local{};
        localtime_r(&seconds, &local);
        const year_month_day date{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
        const long long days = (sys_days{date} - sys_days{year{1899} / December / 30}).count();
        const long long ms = duration_cast<milliseconds>(at.time_since_epoch()).count() - seconds * 1000LL;
        const long double dayFraction =
            ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + ms / 1000.0L) / 86400.0L;
        return static_cast<double>(days + dayFraction);
    }

private:
    std::string savedZone_;
    bool hadZone_ = false;
};

TEST_F(LocalDateTimeDaysTest, IsTheLocalCivilDateAndTimeAlsoAcrossAChangeOfTheOffset) {
    using namespace std::chrono;
    const sys_seconds change = sys_days{year{2024} / March / 31} + hours{1};
    const system_clock::time_point instants[] = {
        sys_days{year{2023} / December / 31} + hours{23} + minutes{59} + seconds{59} + milliseconds{999},
        sys_days{year{2024} / January / 1} + milliseconds{1},
        change - seconds{1},
        change - milliseconds{1},
        change,
        change + milliseconds{500},
        change + minutes{1},
        sys_days{year{2024} / July / 1} + hours{12} + milliseconds{250},
        sys_days{year{1999} / December / 31} + hours{22} + minutes{59} + seconds{30},
    };
    for (const system_clock::time_point at : instants) {
        const double expected = CivilDays(at);
        EXPECT_EQ(LocalDateTimeDays(at), expected) << duration_cast<milliseconds>(at.time_since_epoch()).count();
    }
}

TEST(PathGeometryTest, PointAngleLiesBetweenZeroAndTwoPi) {
    EXPECT_DOUBLE_EQ(PointAngle(0, 0, 0, 1), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(PointAngle(0, 0, 0, -1), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(PointAngle(0, -1, 0, 0), std::numbers::pi);
    EXPECT_DOUBLE_EQ(PointAngle(0, 1, 0, -1), 7 * std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(PointAngle(2, 2, 5, 5), 0);
}

using FollowLineTest = MotionFixture;

// A G01 block from X0 to X10 being followed, F1000, 100 %, the defaults.
TEST_F(FollowLineTest, LeadsByTheLookAheadAndShortensItNearTheEndByTheCorner) {
    struct Case {
        const char* name;
        int32_t positionX;
        double corner, feed;
        int32_t targetX;
        bool stillFollowing;
        double followDistance;
    };
    const Case cases[] = {
        {"mid-block", 5000, 2, 1000, 5500, true, 0.5},
        // 0.4 mm left, straight on: the near-end distance 1.0 mm ends it.
        {"near the end, straight on", 9600, 2, 1000, 10000, false, 0.5 * ((2 - 1.4142) * 1.707) * 2},
        // 0.4 mm left, square corner: led on 0.1 mm ahead.
        {"near a square corner", 9600, std::numbers::sqrt2, 1000, 9700, true, 0.1},
        // Exactly the look-ahead left: neither strict test holds, following ends.
        {"exactly the look-ahead left", 9500, 2, 1000, 10000, false, 0.5},
        // F0: no look-ahead, the point stays where the axes stand.
        {"no feed", 3000, 2, 0, 3000, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int n = 0; n < 4; ++n) {
            mdi->PathPoints[0][n] = 0;
            mdi->PathPoints[1][n] = n == 0 ? 10 : 0;
            state.Axes[n].Position = 0;
        }
        state.Axes[0].Position = k.positionX;
        mdi->BlockLength = 10;
        mdi->FollowRemaining = 10;  // the block's following starts here
        mdi->CornerValue = k.corner;
        mdi->FeedRate = k.feed;
        mdi->FollowActive = true;
        state.MoveActive = false;
        mdi->FollowLine();
        EXPECT_EQ(TargetSteps(0), k.targetX);
        EXPECT_EQ(TargetSteps(1), 0);
        EXPECT_EQ(mdi->FollowActive, k.stillFollowing);
        EXPECT_NEAR(mdi->FollowDistance, k.followDistance, 1e-9);
        EXPECT_DOUBLE_EQ(mdi->ActualPoint[0], k.positionX / 1000.0);
        EXPECT_TRUE(state.MoveActive);
    }
    EXPECT_TRUE(machine.Traced("status \"NO FEED programed in G01\""));
}

TEST_F(FollowLineTest, ABlockShorterThanAHundredthEndsAtTheFirstStepAndWritesEveryAxis) {
    for (int n = 0; n < 4; ++n) {
        mdi->PathPoints[0][n] = 1;
        mdi->PathPoints[1][n] = 1;
        state.Axes[n].Present = n < 2;
        state.Axes[n].Target = -5;
    }
    mdi->PathPoints[1][0] = 1.005;
    mdi->BlockLength = 0.005;
    mdi->FollowRemaining = 0.005;
    mdi->CornerValue = 2;
    mdi->FeedRate = 1000;
    mdi->FollowActive = true;
    mdi->FollowLine();
    EXPECT_FALSE(mdi->FollowActive);
    EXPECT_NEAR(mdi->FollowDistance, 0.9 * 0.005, 1e-12);  // the look-ahead never exceeds the block
    EXPECT_EQ(TargetSteps(2), 1000);  // absent axes get their line point too
    EXPECT_EQ(TargetSteps(3), 1000);
}

// Successive following steps of one G01 block from X0 to X10 at F1000: the
// commanded point only ever advances, where the near-end look-ahead shrinks
// at a corner and where the axes are read behind the point.
TEST_F(FollowLineTest, TheCommandedPointNeverMovesBack) {
    struct Case {
        const char* name;
        double corner;
        std::vector<int32_t> positionsX, targetsX;
    };
    const Case cases[] = {
        // 0.6 mm left: 0.5 ahead; 0.4 left: the corner's 0.1 mm would be 9700.
        {"square corner", std::numbers::sqrt2, {9400, 9600, 9850, 9950}, {9900, 9900, 9950, 10000}},
        {"reversing corner", 0, {9450, 9600, 9900}, {9950, 9950, 10000}},
        {"axes read behind", 2, {5000, 4000, 5200}, {5500, 5500, 5700}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int n = 0; n < 4; ++n) {
            mdi->PathPoints[0][n] = 0;
            mdi->PathPoints[1][n] = n == 0 ? 10 : 0;
            state.Axes[n].Position = 0;
        }
        mdi->BlockLength = 10;
        mdi->FollowRemaining = 10;
        mdi->CornerValue = k.corner;
        mdi->FeedRate = 1000;
        mdi->FollowActive = true;
        std::vector<int32_t> targets;
        for (int32_t x : k.positionsX) {
            state.Axes[0].Position = x;
            mdi->FollowLine();
            targets.push_back(TargetSteps(0));
        }
        EXPECT_EQ(targets, k.targetsX);
    }
}

using MoveSetupTest = MotionFixture;

TEST_F(MoveSetupTest, OverridesOutsideTheirLimitsAreClamped) {
    for (int n = 0; n < 4; ++n) state.Axes[n].Target = n == 0 ? 1000 : 0;
    mdi->FeedRate = 1000;
    state.CuttingFeedPercent = -50;  // typed: no negative speed words
    mdi->SetFeedMove();
    EXPECT_EQ(state.Axes[0].Speed, 10000);
    state.CuttingFeedPercent = 5000;
    mdi->SetFeedMove();
    EXPECT_EQ(state.Axes[0].Speed, 3000000);  // as 1000 %
    state.RapidFeedPercent = 500;
    mdi->SetRapidMove();
    EXPECT_EQ(state.Axes[0].Speed, 1500000);  // as 100 %
    state.RapidFeedPercent = -1;
    mdi->SetRapidMove();
    EXPECT_EQ(state.Axes[0].Speed, 0);
}

TEST_F(MoveSetupTest, TheSpindleInterlockRefusesAFeedMoveDuringARunButNotARapid) {
    state.ProgramRunning = true;
    state.SpindleOn = false;
    state.SpindleInterlock = true;
    mdi->Show();
    mdi->FeedRate = 100;
    for (int n = 0; n < 4; ++n) {
        state.Axes[n].Position = 100 * n;
        state.Axes[n].Target = 5000;
    }
    state.Axes[3].Present = false;
    mdi->SetFeedMove();
    EXPECT_TRUE(machine.Traced("status \"G01 commanded with Spindle OFF, Start Spindle\""));
    EXPECT_TRUE(state.HoldRequest);
    EXPECT_FALSE(state.MoveActive);
    EXPECT_FALSE(mdi->Visible());
    // Refused: every present axis is told to stay where it stands.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(state.Axes[n].Target, 100 * n) << n;
    EXPECT_EQ(state.Axes[3].Target, 5000);
    mdi->SetRapidMove();
    EXPECT_TRUE(state.MoveActive);
    state.MoveActive = false;
    state.ProgramRunning = false;  // probe cycles and the digitizer feed with the spindle off
    mdi->SetFeedMove();
    EXPECT_TRUE(state.MoveActive);
}

TEST_F(MoveSetupTest, FeedTimeCountsDownTheTimedToolAndNeverWritesOutsideTheTable) {
    Tgeneral& g = state.Params.GeneralParams;
    for (int t = 0; t <= kToolCount; ++t) g.ToolTime[t] = 10;
    const double now = state.LocalDateTimeDays;
    mdi->TimedTool = 3;
    mdi->ToolTimeRunning = true;
    mdi->ToolTimeStamp = now - 1;  // a day ago
    mdi->SetFeedMove();
    EXPECT_NEAR(g.ToolTime[3], 9, 1e-4);
    EXPECT_TRUE(mdi->ToolTimeRunning);
    EXPECT_NEAR(mdi->ToolTimeStamp, now, 1e-4);
    mdi->ToolTimeStamp = now - 0.5;
    mdi->SetRapidMove();
    EXPECT_NEAR(g.ToolTime[3], 8.5, 1e-4);
    EXPECT_FALSE(mdi->ToolTimeRunning);

    // A tool number beyond the table: counted nowhere, the table untouched.
    for (int t = 0; t <= kToolCount; ++t) g.ToolTime[t] = 10;
    const double before = g.ToolTime[kToolCount];
    mdi->TimedTool = 20;
    mdi->ToolTimeRunning = true;
    mdi->ToolTimeStamp = now - 1;
    mdi->SetFeedMove();
    mdi->SetRapidMove();
    for (int t = 0; t <= kToolCount; ++t) EXPECT_EQ(g.ToolTime[t], 10) << t;
    EXPECT_EQ(g.ToolTime[kToolCount], before);
    EXPECT_FALSE(mdi->ToolTimeRunning);
}

TEST_F(MoveSetupTest, ToolLengthIsRoundedToThousandthsAndItsZStepsDropTheRemainder) {
    Tgeneral& g = state.Params.GeneralParams;
    g.ToolLength[2] = -16.28145;
    g.ToolLength[3] = 1;
    struct Case {
        ToolLengthSign sign;
        int32_t h;
        double g54Z, stepsPerMm;
        double toolLengthOffset;
        int32_t zOffsetSteps;
    };
    const Case cases[] = {
        {ToolLengthSign::Plus, 2, 0, 1000, -16.281, -16281},  // G43
        {ToolLengthSign::Minus, 2, 0, 1000, 16.281, 16281},   // G44
        {ToolLengthSign::Off, 2, 0, 1000, 0, 0},              // G49
        {ToolLengthSign::Plus, 0, 0, 1000, 0, 0},             // H0
        {ToolLengthSign::Plus, 3, 0.0005, 3, 1, 3},           // round(3001.5) = 3002, then thousandths dropped
        {ToolLengthSign::Minus, 3, -0.0005, 3, -1, -3},       // -3002 div 1000 = -3: toward zero
        {ToolLengthSign::Off, 0, 0.0006, 1000, 0, 0},         // 600 div 1000 = 0 (the work-offset road gives 1)
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.h);
        g.OffsetTable[1][3] = k.g54Z;
        state.Params.Axis[2].N_Pulses_unit = k.stepsPerMm;
        mdi->Modal.toolLengthSign = k.sign;
        state.Axes[2].Position = 777;
        state.Axes[2].Target = 778;
        mdi->SelectToolLength(k.h);
        EXPECT_DOUBLE_EQ(state.ToolLengthOffset, k.toolLengthOffset);
        EXPECT_EQ(state.Axes[2].OffsetSteps, k.zOffsetSteps);
        EXPECT_EQ(mdi->LastH, k.h);
        EXPECT_EQ(state.Axes[2].Position, 777);  // only the offset moves
        EXPECT_EQ(state.Axes[2].Target, 778);
    }
}

TEST_F(MoveSetupTest, AnHOutsideTheTableOnlyBecomesTheLastHAndTheLastTickedSystemWins) {
    Tgeneral& g = state.Params.GeneralParams;
    g.OffsetTable[1][3] = 1;  // G54 Z
    g.OffsetTable[3][3] = 2;  // G56 Z
    g.OffsetTable[0][3] = 0.5;  // fixture Z
    g.ToolLength[1] = 10;
    mdi->Modal.toolLengthSign = ToolLengthSign::Plus;
    state.WorkSystemTicked[2] = true;
    mdi->SelectToolLength(1);
    EXPECT_EQ(state.Axes[2].OffsetSteps, 12500);  // G56 + fixture + tool
    mdi->SelectToolLength(16);
    EXPECT_DOUBLE_EQ(state.ToolLengthOffset, 10);
    EXPECT_EQ(mdi->LastH, 16);
    EXPECT_EQ(mdi->ActiveH, 16);
    EXPECT_EQ(state.Axes[2].OffsetSteps, 12500);
}

TEST_F(MoveSetupTest, ToolRadiusIsRoundedToThousandthsAndAnyDIsRemembered) {
    state.Params.GeneralParams.ToolRadius[4] = 3.0004;
    state.Params.GeneralParams.ToolRadius[5] = 2.5625;
    mdi->SelectToolRadius(4);
    EXPECT_DOUBLE_EQ(state.CutterRadius, 3.0);
    mdi->SelectToolRadius(5);
    EXPECT_DOUBLE_EQ(state.CutterRadius, 2.562);  // 2562.5: to the even neighbour
    mdi->SelectToolRadius(99);
    EXPECT_DOUBLE_EQ(state.CutterRadius, 2.562);
    EXPECT_EQ(mdi->ActiveD, 99);
    mdi->SelectToolRadius(0);
    EXPECT_DOUBLE_EQ(state.CutterRadius, 0);
}

}  // namespace
