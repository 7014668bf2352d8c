// The modal state's records: the G numbers that select each mode and the
// numbers the window shows for them, the plane's axes and arc sense, and
// what the console's Reset resets and what survives it.
#include <gtest/gtest.h>

#include <optional>

#include "ModalState.h"
#include "ModalStatePrint.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// ---- G numbers and modes ----

struct MotionCodeCase {
    const char* name;
    // The number after G, wide and signed so that numbers such as -1 and 193 can be tried.
    int64_t g;
    std::optional<MotionMode> mode;  // what the decoder takes the number for
    int32_t shownAs;                 // the number the window shows for that mode
    bool pathMotion;                 // G00..G03, as the line feeder and the preview read them
    // Whether IsCannedCycle holds for the mode; read only for rows that select one.
    bool cannedCycle;
};

class MotionCodeTest : public ::testing::TestWithParam<MotionCodeCase> {};

// Decodes the number, then requires PathMotionOfCode to give that same mode for path motions and
// nothing for any other number; the shown number and the cycle flag are checked only when a mode
// was decoded.
TEST_P(MotionCodeTest, SelectsItsModeAndTheModeShowsItsNumber) {
    const MotionCodeCase& k = GetParam();
    EXPECT_EQ(MotionModeOfCode(k.g), k.mode);
    // G80 shows why both decoders are asked: MotionModeOfCode gives Rapid for it, but its row has
    // pathMotion false, so PathMotionOfCode must give nothing.
    EXPECT_EQ(PathMotionOfCode(k.g), k.pathMotion ? k.mode : std::nullopt);
    // A number that selects no mode ends the case here, so the 0 in shownAs of those rows is never
    // compared.
    if (!k.mode) return;
    // The shown number comes from the mode, not from the code read: G80 decodes to Rapid and shows
    // 0.
    EXPECT_EQ(GNumberOf(*k.mode), k.shownAs);
    EXPECT_EQ(IsCannedCycle(*k.mode), k.cannedCycle);
}

// Among rows that decode, G80 is the only one whose shown number differs from its code; G81 to G88
// and G183 are the canned cycles, and G89, G4, G17, -1 and 193 select no motion.
INSTANTIATE_TEST_SUITE_P(
    Codes, MotionCodeTest,
    ::testing::Values(MotionCodeCase{"G0", 0, MotionMode::Rapid, 0, true, false},
                      MotionCodeCase{"G1", 1, MotionMode::Feed, 1, true, false},
                      MotionCodeCase{"G2", 2, MotionMode::ClockwiseArc, 2, true, false},
                      MotionCodeCase{"G3", 3, MotionMode::CounterClockwiseArc, 3, true, false},
                      MotionCodeCase{"G10", 10, MotionMode::Probe, 10, false, false},
                      MotionCodeCase{"G28", 28, MotionMode::ReturnHome, 28, false, false},
                      MotionCodeCase{"G80EndsACycleInG0", 80, MotionMode::Rapid, 0, false, false},
                      MotionCodeCase{"G81", 81, MotionMode::Drill, 81, false, true},
                      MotionCodeCase{"G82", 82, MotionMode::DrillDwell, 82, false, true},
                      MotionCodeCase{"G83", 83, MotionMode::Peck, 83, false, true},
                      MotionCodeCase{"G84", 84, MotionMode::Tap, 84, false, true},
                      MotionCodeCase{"G85", 85, MotionMode::Bore, 85, false, true},
                      MotionCodeCase{"G86", 86, MotionMode::DrillG86, 86, false, true},
                      MotionCodeCase{"G87", 87, MotionMode::DrillG87, 87, false, true},
                      MotionCodeCase{"G88", 88, MotionMode::BoreDwellStop, 88, false, true},
                      MotionCodeCase{"G92", 92, MotionMode::SetPosition, 92, false, false},
                      MotionCodeCase{"G183", 183, MotionMode::PeckHere, 183, false, true},
                      MotionCodeCase{"G192", 192, MotionMode::DefineHome, 192, false, false},
                      MotionCodeCase{"G89IsNoMotion", 89, std::nullopt, 0, false, false},
                      MotionCodeCase{"G4IsNoMotion", 4, std::nullopt, 0, false, false},
                      MotionCodeCase{"G17IsNoMotion", 17, std::nullopt, 0, false, false},
                      MotionCodeCase{"GMinus1IsNoMotion", -1, std::nullopt, 0, false, false},
                      MotionCodeCase{"G193IsNoMotion", 193, std::nullopt, 0, false, false}),
    CaseName{});

// One modal word of the other groups: the number read and the value it selects.
template <typename Mode>
struct CodeCase {
    const char* name;
    int64_t g;
    // Empty when the number selects nothing in this group.
    std::optional<Mode> mode;
};

// Decodes the number with the group's decoder and, when it selects a value, requires GNumberOf to
// give back the same number, so every row that decodes round-trips to its own code.
template <typename Mode>
void ExpectSelectsAndShows(const CodeCase<Mode>& k, std::optional<Mode> (*modeOfCode)(int64_t)) {
    EXPECT_EQ(modeOfCode(k.g), k.mode);
    if (k.mode) {
        EXPECT_EQ(GNumberOf(*k.mode), k.g);
    }
}

using PlaneCodeTest = ::testing::TestWithParam<CodeCase<Plane>>;
TEST_P(PlaneCodeTest, SelectsItsPlaneAndThePlaneShowsItsNumber) { ExpectSelectsAndShows(GetParam(), PlaneOfCode); }
// G17, G18 and G19 give XY, XZ and YZ; the neighbours G16 and G20 give nothing.
INSTANTIATE_TEST_SUITE_P(Codes, PlaneCodeTest,
                         ::testing::Values(CodeCase<Plane>{"G17", 17, Plane::XY}, CodeCase<Plane>{"G18", 18, Plane::XZ},
                                           CodeCase<Plane>{"G19", 19, Plane::YZ},
                                           CodeCase<Plane>{"G16IsNoPlane", 16, std::nullopt},
                                           CodeCase<Plane>{"G20IsNoPlane", 20, std::nullopt}),
                         CaseName{});

using CompSideCodeTest = ::testing::TestWithParam<CodeCase<CompSide>>;
TEST_P(CompSideCodeTest, SelectsItsSideAndTheSideShowsItsNumber) {
    ExpectSelectsAndShows(GetParam(), CompSideOfCode);
}
// G43 belongs to the tool length group, so the side decoder gives nothing for it.
INSTANTIATE_TEST_SUITE_P(Codes, CompSideCodeTest,
                         ::testing::Values(CodeCase<CompSide>{"G40", 40, CompSide::Off},
                                           CodeCase<CompSide>{"G41", 41, CompSide::Left},
                                           CodeCase<CompSide>{"G42", 42, CompSide::Right},
                                           CodeCase<CompSide>{"G43IsNoSide", 43, std::nullopt}),
                         CaseName{});

using DistanceCodeTest = ::testing::TestWithParam<CodeCase<DistanceMode>>;
TEST_P(DistanceCodeTest, SelectsItsModeAndTheModeShowsItsNumber) {
    ExpectSelectsAndShows(GetParam(), DistanceModeOfCode);
}
// G92 selects SetPosition in the motion decoder and must give no distance mode.
INSTANTIATE_TEST_SUITE_P(Codes, DistanceCodeTest,
                         ::testing::Values(CodeCase<DistanceMode>{"G90", 90, DistanceMode::Absolute},
                                           CodeCase<DistanceMode>{"G91", 91, DistanceMode::Incremental},
                                           CodeCase<DistanceMode>{"G92IsNoDistanceMode", 92, std::nullopt}),
                         CaseName{});

using ReturnLevelCodeTest = ::testing::TestWithParam<CodeCase<ReturnLevel>>;
TEST_P(ReturnLevelCodeTest, SelectsItsLevelAndTheLevelShowsItsNumber) {
    ExpectSelectsAndShows(GetParam(), ReturnLevelOfCode);
}
// G98 selects Start and G99 selects R; G97 gives nothing.
INSTANTIATE_TEST_SUITE_P(Codes, ReturnLevelCodeTest,
                         ::testing::Values(CodeCase<ReturnLevel>{"G98", 98, ReturnLevel::Start},
                                           CodeCase<ReturnLevel>{"G99", 99, ReturnLevel::R},
                                           CodeCase<ReturnLevel>{"G97IsNoLevel", 97, std::nullopt}),
                         CaseName{});

using ToolLengthCodeTest = ::testing::TestWithParam<CodeCase<ToolLengthSign>>;
TEST_P(ToolLengthCodeTest, SelectsItsSignAndTheSignShowsItsNumber) {
    ExpectSelectsAndShows(GetParam(), ToolLengthSignOfCode);
}
// G43, G44 and G49 give Plus, Minus and Off; G45, next to them, gives nothing.
INSTANTIATE_TEST_SUITE_P(Codes, ToolLengthCodeTest,
                         ::testing::Values(CodeCase<ToolLengthSign>{"G43", 43, ToolLengthSign::Plus},
                                           CodeCase<ToolLengthSign>{"G44", 44, ToolLengthSign::Minus},
                                           CodeCase<ToolLengthSign>{"G49", 49, ToolLengthSign::Off},
                                           CodeCase<ToolLengthSign>{"G45IsNoSign", 45, std::nullopt}),
                         CaseName{});

// Both groups map to a sign the same way: Plus and Left count +1, Minus and Right -1, and either
// Off 0.
TEST(ModalSigns, ToolLengthAndCompensationSidesCountAsTheirSigns) {
    EXPECT_EQ(SignOf(ToolLengthSign::Plus), +1);
    EXPECT_EQ(SignOf(ToolLengthSign::Minus), -1);
    EXPECT_EQ(SignOf(ToolLengthSign::Off), 0);
    EXPECT_EQ(SignOf(CompSide::Left), +1);
    EXPECT_EQ(SignOf(CompSide::Right), -1);
    EXPECT_EQ(SignOf(CompSide::Off), 0);
}

// ---- planes ----

struct PlaneCase {
    const char* name;
    Plane plane;
    PlaneAxes axes;  // X 0, Y 1, Z 2
    int g2Sense;     // the way G02's angle runs from the first axis toward the second
};

class PlaneTest : public ::testing::TestWithParam<PlaneCase> {};

// AxesOf must name the plane's two axes and its normal, DrillingAxis must give that normal, and
// G03 must turn opposite to G02 in every plane.
TEST_P(PlaneTest, NamesItsAxesTheDrillingAxisAndTheSenseOfItsArcs) {
    const PlaneCase& k = GetParam();
    const PlaneAxes axes = AxesOf(k.plane);
    EXPECT_EQ(axes.first, k.axes.first);
    EXPECT_EQ(axes.second, k.axes.second);
    EXPECT_EQ(axes.normal, k.axes.normal);
    EXPECT_EQ(DrillingAxis(k.plane), k.axes.normal);
    EXPECT_EQ(ArcSense(MotionMode::ClockwiseArc, k.plane), k.g2Sense);
    // G03's sense is the negation of G02's, so XZ gives -1 for G03 where XY and YZ give +1.
    EXPECT_EQ(ArcSense(MotionMode::CounterClockwiseArc, k.plane), -k.g2Sense);
}

// XZ is the only plane where G02 runs from its first axis toward its second, +1; XY and YZ both
// give -1.
INSTANTIATE_TEST_SUITE_P(Planes, PlaneTest,
                         ::testing::Values(PlaneCase{"XYDrillsZAndTurnsG2Clockwise", Plane::XY, {0, 1, 2}, -1},
                                           PlaneCase{"XZDrillsYAndTurnsG2FromXTowardZ", Plane::XZ, {0, 2, 1}, +1},
                                           PlaneCase{"YZDrillsXAndTurnsG2Clockwise", Plane::YZ, {1, 2, 0}, -1}),
                         CaseName{});

// ---- the console's Reset ----

// Every member of both records, moved away from its starting value, and
// whether the Reset leaves it there.
struct ResetCase {
    const char* name;
    // A captureless lambda in each row, converted to this function pointer, moves one member of
    // one record away from its default.
    void (*change)(ModalState&, FeederModalState&);
    bool survives;
};

class ModalResetTest : public ::testing::TestWithParam<ResetCase> {};

// Changes one member, resets, then requires each whole record to equal either its changed copy or
// a default-built one, so a reset that also disturbed another member fails.
TEST_P(ModalResetTest, PutsTheMemberBackUnlessItSurvives) {
    const ResetCase& k = GetParam();
    ModalState modal;
    FeederModalState feeder;
    k.change(modal, feeder);
    // A row whose change equals the default would pass whatever Reset does, so it stops the case
    // here with its own message.
    ASSERT_FALSE(modal == ModalState{} && feeder == FeederModalState{}) << "the row changes nothing";
    const ModalState changedModal = modal;
    const FeederModalState changedFeeder = feeder;
    ResetModalState(modal, feeder);
    EXPECT_EQ(modal, k.survives ? changedModal : ModalState{});
    EXPECT_EQ(feeder, k.survives ? changedFeeder : FeederModalState{});
}

// In ModalState motion, plane, distance mode and exact stop reset while return level, tool length
// sign, G28 axes and saved level survive; in FeederModalState only the compensation side resets.
INSTANTIATE_TEST_SUITE_P(
    Members, ModalResetTest,
    ::testing::Values(
        ResetCase{"MotionIsReset", [](ModalState& m, FeederModalState&) { m.motion = MotionMode::Peck; }, false},
        ResetCase{"PlaneIsReset", [](ModalState& m, FeederModalState&) { m.plane = Plane::YZ; }, false},
        ResetCase{"DistanceModeIsReset",
                  [](ModalState& m, FeederModalState&) { m.distance = DistanceMode::Incremental; }, false},
        ResetCase{"ExactStopIsReset", [](ModalState& m, FeederModalState&) { m.exactStop = true; }, false},
        ResetCase{"ReturnLevelSurvives", [](ModalState& m, FeederModalState&) { m.returnLevel = ReturnLevel::R; },
                  true},
        ResetCase{"ToolLengthSignSurvives",
                  [](ModalState& m, FeederModalState&) { m.toolLengthSign = ToolLengthSign::Minus; }, true},
        ResetCase{"G28AxesSurvive", [](ModalState& m, FeederModalState&) { m.returnAxis[3] = true; }, true},
        ResetCase{"SavedReturnLevelSurvives", [](ModalState& m, FeederModalState&) { m.savedReturnLevelMm = -2.5; },
                  true},
        ResetCase{"FeederCompensationSideIsReset",
                  [](ModalState&, FeederModalState& f) { f.compSide = CompSide::Right; }, false},
        ResetCase{"FeederPlaneSurvives", [](ModalState&, FeederModalState& f) { f.plane = Plane::XZ; }, true},
        ResetCase{"FeederMotionSurvives",
                  [](ModalState&, FeederModalState& f) { f.motion = MotionMode::ClockwiseArc; }, true},
        ResetCase{"FeederPreviousMotionSurvives",
                  [](ModalState&, FeederModalState& f) { f.previousMotion = MotionMode::Feed; }, true},
        ResetCase{"FeederNextMotionSurvives",
                  [](ModalState&, FeederModalState& f) { f.nextMotion = MotionMode::CounterClockwiseArc; }, true},
        ResetCase{"FeederCompensationStartSurvives", [](ModalState&, FeederModalState& f) { f.compStart = true; },
                  true},
        ResetCase{"FeederCannedCycleSurvives", [](ModalState&, FeederModalState& f) { f.cannedCycle = true; },
                  true},
        ResetCase{"FeederDistanceModeSurvives",
                  [](ModalState&, FeederModalState& f) { f.distance = DistanceMode::Incremental; }, true}),
    CaseName{});

// All at once: the survivors keep their values side by side with the members reset.
TEST(ModalReset, ResetsEveryChangedMemberButTheSurvivorsAtOnce) {
    // Members that reset and members that survive are changed together, to show that resetting one
    // kind leaves the other untouched.
    ModalState modal;
    modal.motion = MotionMode::Tap;
    modal.plane = Plane::XZ;
    modal.distance = DistanceMode::Incremental;
    modal.exactStop = true;
    modal.returnLevel = ReturnLevel::R;
    modal.toolLengthSign = ToolLengthSign::Plus;
    // Axes 0 and 2 are named; expected must name the same two.
    modal.returnAxis[0] = modal.returnAxis[2] = true;
    modal.savedReturnLevelMm = 12.345;
    FeederModalState feeder;
    feeder.compSide = CompSide::Left;
    feeder.plane = Plane::YZ;
    ResetModalState(modal, feeder);

    // Starts from the defaults and takes back only the survivors, so motion, plane, distance and
    // exact stop must be back at their defaults.
    ModalState expected;
    expected.returnLevel = ReturnLevel::R;
    expected.toolLengthSign = ToolLengthSign::Plus;
    expected.returnAxis[0] = expected.returnAxis[2] = true;
    expected.savedReturnLevelMm = 12.345;
    EXPECT_EQ(modal, expected);
    // The feeder is checked member by member: its compensation side goes back to Off while its YZ
    // plane survives.
    EXPECT_EQ(feeder.compSide, CompSide::Off);
    EXPECT_EQ(feeder.plane, Plane::YZ);
}

}  // namespace
