// The jog velocity and step and the two feed overrides: their "<" and ">"
// buttons with their limits, the typed values taken by the set buttons with
// their limits and conversion errors, and the top jog step in inches, which
// is shown "Cont." and jogs continuously.
#include "ConsoleFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// kInches is added to axis X's parameters to switch it to inch units, while kMetric adds nothing.
const char* const kInches = "Convert=25.4\r\n";
const char* const kMetric = "";

// A setting of the jog panel, read and written as its owner lets.
struct Setting {
    // These are plain function pointers, so captureless lambdas convert to them and the Setting
    // constants below can be constexpr.
    int32_t (*get)(const TControl_Unit&);
    void (*set)(TControl_Unit&, int32_t);
};

// The value a row starts from, the button it clicks and what it shows.
struct StepCase {
    const char* name;
    const char* axisX;
    Setting setting;
    // This member pointer picks the button to click, and box picks the edit whose text is checked.
    TButton TControl_Unit::*button;
    TEdit TControl_Unit::*box;
    int32_t before;
    int32_t after;
    const char* shown;
};

class StepButtons : public ConsoleFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepButtons, StepTheSettingWithinItsLimitsAndShowIt) {
    const StepCase& k = GetParam();
    WriteParameters("Max_G00_Vel=3000\r\n", k.axisX);
    TControl_Unit& c = Start();
    // The setting is put straight to `before`, bypassing the buttons, so each row starts from a
    // known value.
    k.setting.set(c, k.before);
    (c.*k.button).Click();
    EXPECT_EQ(k.setting.get(c), k.after);
    EXPECT_EQ((c.*k.box).Text(), k.shown);
}

// These read and write through the owning object's accessors, not through the boxes.
constexpr Setting Vel{[](const TControl_Unit& c) { return c.Jog.ManualVelocity(); },
                      [](TControl_Unit& c, int32_t v) { c.Jog.SetManualVelocity(v); }};
constexpr Setting Step{[](const TControl_Unit& c) { return c.Jog.ManualStep(); },
                       [](TControl_Unit& c, int32_t v) { c.Jog.SetManualStep(v); }};
constexpr Setting Cut{[](const TControl_Unit& c) { return c.Overrides.CuttingFeed(); },
                      [](TControl_Unit& c, int32_t v) { c.Overrides.SetCuttingFeed(v); }};
constexpr Setting Rapid{[](const TControl_Unit& c) { return c.Overrides.Rapid(); },
                        [](TControl_Unit& c, int32_t v) { c.Overrides.SetRapid(v); }};
constexpr auto VelBox = &TControl_Unit::Tman_vel;
constexpr auto StepBox = &TControl_Unit::Tman_step;
constexpr auto CutBox = &TControl_Unit::Tcutting_feed;
constexpr auto RapidBox = &TControl_Unit::TRapid_feed;

// The velocity box shows program units: in inches 2540 reads 100 (2540 / 25.4), and 2000 reads
// 78.74. The step box shows value / 1000 mm or value / 10000 in (10 is 0.01 mm or 0.001 in). The
// cutting feed adds or subtracts 10 and clamps, so 995 gives 1000 and 15 gives 1. Rapid 5 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, StepButtons,
    ::testing::Values(
        // The velocity doubles and halves between 1 and Max_G00_Vel (3000).
        StepCase{"VelocityDoubles", kMetric, Vel, &TControl_Unit::F6_Button, VelBox, 1000, 2000, "2000"},
        StepCase{"VelocityDoublesUpToTheMost", kMetric, Vel, &TControl_Unit::F6_Button, VelBox, 2000, 3000, "3000"},
        StepCase{"VelocityStaysAtTheMost", kMetric, Vel, &TControl_Unit::F6_Button, VelBox, 3000, 3000, "3000"},
        StepCase{"VelocityHalves", kMetric, Vel, &TControl_Unit::F5_Button, VelBox, 3000, 1500, "1500"},
        StepCase{"VelocityHalvesDownward", kMetric, Vel, &TControl_Unit::F5_Button, VelBox, 3, 1, "1"},
        StepCase{"VelocityStaysAtOne", kMetric, Vel, &TControl_Unit::F5_Button, VelBox, 1, 1, "1"},
        StepCase{"VelocityShownInInches", kInches, Vel, &TControl_Unit::F5_Button, VelBox, 5080, 2540, "100"},
        StepCase{"VelocityInInchesToHundredths", kInches, Vel, &TControl_Unit::F6_Button, VelBox, 1000, 2000,
                 "78.74"},
        // The step goes by tens; above 1000 the jog is continuous.
        StepCase{"StepTens", kMetric, Step, &TControl_Unit::F8_Button, StepBox, 1, 10, "0.01"},
        StepCase{"StepToOneMillimetre", kMetric, Step, &TControl_Unit::F8_Button, StepBox, 100, 1000, "1"},
        StepCase{"StepToContinuous", kMetric, Step, &TControl_Unit::F8_Button, StepBox, 1000, 10000, "Cont."},
        StepCase{"StepStaysContinuousAtItsCap", kMetric, Step, &TControl_Unit::F8_Button, StepBox, 10000, 10000,
                 "Cont."},
        StepCase{"StepDownFromContinuous", kMetric, Step, &TControl_Unit::F7_Button, StepBox, 10000, 1000, "1"},
        StepCase{"StepDownByTens", kMetric, Step, &TControl_Unit::F7_Button, StepBox, 100, 10, "0.01"},
        StepCase{"StepStaysAtOne", kMetric, Step, &TControl_Unit::F7_Button, StepBox, 1, 1, "0.001"},
        StepCase{"InchStepTenThousandths", kInches, Step, &TControl_Unit::F8_Button, StepBox, 1, 10, "0.001"},
        StepCase{"InchStepToTenth", kInches, Step, &TControl_Unit::F8_Button, StepBox, 100, 1000, "0.1"},
        StepCase{"InchTopStepIsContinuous", kInches, Step, &TControl_Unit::F8_Button, StepBox, 1000, 10000,
                 "Cont."},
        StepCase{"InchDownFromContinuous", kInches, Step, &TControl_Unit::F7_Button, StepBox, 10000, 1000, "0.1"},
        StepCase{"InchStepStaysAtOne", kInches, Step, &TControl_Unit::F7_Button, StepBox, 1, 1, "0.0001"},
        // The cutting feed goes by ten between 1 and 1000; below 10 it is 1.
        StepCase{"CutFeedUp", kMetric, Cut, &TControl_Unit::F10_Button, CutBox, 100, 110, "110"},
        StepCase{"CutFeedUpToTheMost", kMetric, Cut, &TControl_Unit::F10_Button, CutBox, 995, 1000, "1000"},
        StepCase{"CutFeedStaysAtTheMost", kMetric, Cut, &TControl_Unit::F10_Button, CutBox, 1000, 1000, "1000"},
        StepCase{"CutFeedUpFromOne", kMetric, Cut, &TControl_Unit::F10_Button, CutBox, 1, 11, "11"},
        StepCase{"CutFeedDown", kMetric, Cut, &TControl_Unit::F9_Button, CutBox, 100, 90, "90"},
        StepCase{"CutFeedDownToTen", kMetric, Cut, &TControl_Unit::F9_Button, CutBox, 20, 10, "10"},
        StepCase{"CutFeedFromTenToOne", kMetric, Cut, &TControl_Unit::F9_Button, CutBox, 10, 1, "1"},
        StepCase{"CutFeedBelowTenToOne", kMetric, Cut, &TControl_Unit::F9_Button, CutBox, 15, 1, "1"},
        StepCase{"CutFeedStaysAtOne", kMetric, Cut, &TControl_Unit::F9_Button, CutBox, 1, 1, "1"},
        // The rapid override goes by ten between 0 and 100.
        StepCase{"RapidUp", kMetric, Rapid, &TControl_Unit::F12_Button, RapidBox, 50, 60, "60"},
        StepCase{"RapidUpToTheMost", kMetric, Rapid, &TControl_Unit::F12_Button, RapidBox, 95, 100, "100"},
        StepCase{"RapidStaysAtTheMost", kMetric, Rapid, &TControl_Unit::F12_Button, RapidBox, 100, 100, "100"},
        StepCase{"RapidDown", kMetric, Rapid, &TControl_Unit::F11_Button, RapidBox, 100, 90, "90"},
        StepCase{"RapidDownToNone", kMetric, Rapid, &TControl_Unit::F11_Button, RapidBox, 5, 0, "0"},
        StepCase{"RapidStaysAtNone", kMetric, Rapid, &TControl_Unit::F11_Button, RapidBox, 0, 0, "0"}),
    CaseName{});

// A typed text, its set button, and what the setting and the box hold after.
struct TypedCase {
    const char* name;
    const char* axisX;
    Setting setting;
    TButton TControl_Unit::*button;
    TEdit TControl_Unit::*box;
    const char* typed;
    int32_t taken;       // unchanged from `kBefore` when the text is refused
    const char* shown;   // the box after the click
    const char* error;   // the conversion error shown, or ""
};

// Every row starts from 77, so a refused text shows as an unchanged setting.
constexpr int32_t kBefore = 77;

class TypedValues : public ConsoleFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValues, AreTakenWithinTheirLimitsOrRefusedWithTheConversionError) {
    const TypedCase& k = GetParam();
    WriteParameters("Max_G00_Vel=3000\r\n", k.axisX);
    TControl_Unit& c = Start();
    k.setting.set(c, kBefore);
    (c.*k.box).SetText(k.typed);
    // Dialogs from start-up are dropped, so only the set button's dialog is counted.
    dialogs.shown.clear();
    (c.*k.button).Click();
    EXPECT_EQ(k.setting.get(c), k.taken);
    EXPECT_EQ((c.*k.box).Text(), k.shown);
    if (*k.error) {
        // A refused text gives exactly one dialog, whose text is the conversion error.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, k.error);
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

constexpr auto SpeedSet = &TControl_Unit::ManualSpeedSET;
constexpr auto CutSet = &TControl_Unit::CuttingFeedSET;
constexpr auto RapidSet = &TControl_Unit::RapidFeedSET;

// In inches a typed 50 is taken as 1270 (50 × 25.4). A typed 200 is 5080, clamped to 3000 and
// shown as 3000 / 25.4 = 118.110236220472. A typed -1 becomes 1, shown as 0.04. Text that is no
// number gets the floating point message, and a number that is no integer gets the integer
// message; yet 1500.5, above the most, is clamped to 1000 without an error.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedValues,
    ::testing::Values(
        // The velocity box holds program units; Max_G00_Vel is 3000.
        TypedCase{"SpeedTaken", kMetric, Vel, SpeedSet, VelBox, "1500", 1500, "1500", ""},
        TypedCase{"SpeedRoundedHalfToEven", kMetric, Vel, SpeedSet, VelBox, "1500.5", 1500, "1500.5", ""},
        TypedCase{"SpeedInInches", kInches, Vel, SpeedSet, VelBox, "50", 1270, "50", ""},
        TypedCase{"SpeedAboveTheMost", kMetric, Vel, SpeedSet, VelBox, "5000", 3000, "3000", ""},
        TypedCase{"SpeedAboveTheMostInInches", kInches, Vel, SpeedSet, VelBox, "200", 3000, "118.110236220472", ""},
        TypedCase{"SpeedZeroTakenAsOne", kMetric, Vel, SpeedSet, VelBox, "0", 1, "1", ""},
        TypedCase{"SpeedNegativeTakenAsOne", kMetric, Vel, SpeedSet, VelBox, "-500", 1, "1", ""},
        TypedCase{"SpeedBelowOneInInches", kInches, Vel, SpeedSet, VelBox, "-1", 1, "0.04", ""},
        TypedCase{"SpeedNoNumber", kMetric, Vel, SpeedSet, VelBox, "fast", kBefore, "fast",
                  "'fast' is not a valid floating point value"},
        // The cutting feed: 1 to 1000, an integer.
        TypedCase{"CutFeedTaken", kMetric, Cut, CutSet, CutBox, "150", 150, "150", ""},
        TypedCase{"CutFeedAboveTheMost", kMetric, Cut, CutSet, CutBox, "1500", 1000, "1000", ""},
        TypedCase{"CutFeedFractionAboveTheMost", kMetric, Cut, CutSet, CutBox, "1500.5", 1000, "1000", ""},
        TypedCase{"CutFeedZeroTakenAsOne", kMetric, Cut, CutSet, CutBox, "0", 1, "1", ""},
        TypedCase{"CutFeedNegativeTakenAsOne", kMetric, Cut, CutSet, CutBox, "-20", 1, "1", ""},
        TypedCase{"CutFeedFraction", kMetric, Cut, CutSet, CutBox, "999.5", kBefore, "999.5",
                  "'999.5' is not a valid integer value"},
        TypedCase{"CutFeedExponent", kMetric, Cut, CutSet, CutBox, "1e3", kBefore, "1e3",
                  "'1e3' is not a valid integer value"},
        TypedCase{"CutFeedNoNumber", kMetric, Cut, CutSet, CutBox, "abc", kBefore, "abc",
                  "'abc' is not a valid floating point value"},
        // The rapid override: 0 to 100, an integer.
        TypedCase{"RapidTaken", kMetric, Rapid, RapidSet, RapidBox, "50", 50, "50", ""},
        TypedCase{"RapidAboveTheMost", kMetric, Rapid, RapidSet, RapidBox, "250", 100, "100", ""},
        TypedCase{"RapidZero", kMetric, Rapid, RapidSet, RapidBox, "0", 0, "0", ""},
        TypedCase{"RapidNegativeTakenAsZero", kMetric, Rapid, RapidSet, RapidBox, "-5", 0, "0", ""},
        TypedCase{"RapidFraction", kMetric, Rapid, RapidSet, RapidBox, "50.5", kBefore, "50.5",
                  "'50.5' is not a valid integer value"},
        TypedCase{"RapidEmpty", kMetric, Rapid, RapidSet, RapidBox, "", kBefore, "",
                  "'' is not a valid floating point value"}),
    CaseName{});

using InchJogStep = ConsoleFixture;

// The display, the jog and the Reset agree on the top inch level: one step
// of 0.1 in below it, the continuous jog at it.
TEST_F(InchJogStep, TheLevelShownContinuousJogsContinuously) {
    // 1000 steps per mm with Convert 25.4 makes 0.1 in equal 2.54 mm, or 2540 steps.
    WriteParameters({}, "N_Pulses_unit=1000\r\nConvert=25.4\r\n");
    TControl_Unit& c = Start();
    c.Jog.SetManualStep(100);
    c.Jog.SetManualVelocity(2000);
    // The rapid override of 100 is the ×100 in the continuous distance below.
    c.Overrides.SetRapid(100);
    c.Axes[0].Position = 0;

    // One F8 press takes the step from 100 to 1000, the 0.1 in level just below continuous.
    c.F8_Button.Click();
    ASSERT_EQ(c.Tman_step.Text(), "0.1");
    // From Position 0, a plus jog of one step sets Target one step ahead.
    c.BAxis_0_forClick();
    EXPECT_EQ(c.Axes[0].Target, 2540);  // 0.1 in

    // A second press takes the step to 10000, the continuous level.
    c.F8_Button.Click();
    ASSERT_EQ(c.Tman_step.Text(), "Cont.");
    c.BAxis_0_forClick();
    // 4000 ten-thousandths is 0.4 in, that is 10.16 mm, or 10160 steps.
    EXPECT_EQ(c.Axes[0].Target, 10160);  // round(2000 x 0.02 x 100) ten-thousandths ahead

    // The Reset must leave the step at its continuous level, so the box still reads "Cont.".
    c.ResetMachine();
    EXPECT_EQ(c.Tman_step.Text(), "Cont.");
}

}  // namespace
