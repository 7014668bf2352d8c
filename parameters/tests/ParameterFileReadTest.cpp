// Reading the parameter file: defaults, value syntax, CR LF files, values
// that would be divided by, and the missing-file report.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "Files.h"
#include "ModelFields.h"
#include "NamedCases.h"
#include "NumberText.h"
#include "ParameterTestSupport.h"
#include "StringList.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using ReadParameterFile = ParameterFileTest;

// The file sets one key in [Parameter] and one in [Axis_1]. Every other field must come from the
// table's defaults, spot-checked across tool tables, offsets, axes and digitizing settings.
TEST_F(ReadParameterFile, MissingKeysTakeTheirDefaults) {
    const LoadedModel m = ReadContent("[Parameter]\nComPort=3\n[Axis_1]\nKey_dir=-1\n");
    const Tgeneral& g = m.params.GeneralParams;
    EXPECT_EQ(g.Program_Name, "error");
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // Letter_Ident defaults to "Y" on all four axes, so a file that names no letters shows Y
        // on each.
        EXPECT_EQ(m.params.Axis[axis].Letter_Ident, "Y") << axis;
        EXPECT_EQ(m.params.Axis[axis].Key_Dir_Pos, "Alt+Up") << axis;
        EXPECT_EQ(m.params.Axis[axis].Key_Dir_Neg, "Alt+Down") << axis;
        EXPECT_EQ(m.params.Axis[axis].N_Pulses_unit, 1440) << axis;
        EXPECT_EQ(m.params.Axis[axis].Limit_Neg, -9999999) << axis;
    }
    EXPECT_EQ(g.K_Arc, 0.000005);
    // Tools 1 and 7 have nonzero default lengths, while tool 8 defaults to 0.
    EXPECT_EQ(g.ToolLength[1], -17.8562);
    EXPECT_EQ(g.ToolLength[7], -4.0021);
    EXPECT_EQ(g.ToolLength[8], 0);
    // [5][4] is G58's A column and [1][1] is G54's X column.
    EXPECT_EQ(g.OffsetTable[5][4], 17);
    EXPECT_EQ(g.OffsetTable[1][1], 135);
    EXPECT_EQ(g.RowOffsetX, -25.98);
    EXPECT_EQ(g.Lubrication_Distance, 50000000);
    EXPECT_EQ(g.SensorFeed, 500);
    EXPECT_EQ(m.digitize.Zmin, -15);
    EXPECT_EQ(m.digitize.ToolDia, 4);
    // The keys that are present are read.
    EXPECT_EQ(g.ComPort, 3);
    // Key_dir=-1 reaches only Axis[1]. Axis[0] keeps its default 1, so a key in one axis section
    // does not spill into another.
    EXPECT_EQ(m.params.Axis[1].Key_dir, -1);
    EXPECT_EQ(m.params.Axis[0].Key_dir, 1);
    // Applying defaults must leave index 0 of the tool tables and column 0 of OffsetTable at zero.
    EXPECT_TRUE(UnusedSlotsAreZero(m.params));
    EXPECT_TRUE(dialogs_.shown.empty());
}

// The expected model is built straight from the table: each key's fallback is written through its
// field into a zero model. Reading an empty file must give exactly that model, so every default
// reaches its own field and only that field.
TEST_F(ReadParameterFile, EmptyFileGivesEveryDefaultOfTheTable) {
    const LoadedModel m = ReadContent("");
    LoadedModel expected;
    // std::visit hands each alternative (integer, real, text) to the same generic lambda, where
    // fallback and field share one type.
    for (const ParameterKey& entry : Layout().keys)
        std::visit([&](const auto& key) { key.field(expected.params, expected.digitize) = key.fallback; },
                   entry.value);
    EXPECT_EQ(AllFields(m.params, m.digitize), AllFields(expected.params, expected.digitize));
}

// The file's key names differ from the model's (long1, rad15, Var3, Time2, CommX..CommA,
// G54X..G58A). Each must land at its index: CommA in OffsetTable[0][4], G58A in [5][4].
TEST_F(ReadParameterFile, EachKeyFillsItsOwnField) {
    const LoadedModel m = ReadContent(
        "[Parameter]\nlong1=7.5\nrad15=1.5\nVar3=-2\nTime2=0.125\nCommX=11\nCommA=14\n"
        "G54X=21\nG58A=-9\nZDeep=3\nSideDist=4\nSensorFeed=250\nToolDia=6\nAproachDist=2.5\n"
        "[Axis_2]\nBacklash=12\nLetter_Ident=Z\n[Axis_3]\nConvert=25.4\n");
    const Tgeneral& g = m.params.GeneralParams;
    EXPECT_EQ(g.ToolLength[1], 7.5);
    EXPECT_EQ(g.ToolRadius[15], 1.5);
    EXPECT_EQ(g.Variable[3], -2);
    EXPECT_EQ(g.ToolTime[2], 0.125);
    EXPECT_EQ(g.OffsetTable[0][1], 11);
    EXPECT_EQ(g.OffsetTable[0][4], 14);
    EXPECT_EQ(g.OffsetTable[1][1], 21);
    EXPECT_EQ(g.OffsetTable[5][4], -9);
    EXPECT_EQ(g.ZDeep, 3);
    EXPECT_EQ(g.SideDist, 4);
    EXPECT_EQ(g.SensorFeed, 250);
    EXPECT_EQ(m.digitize.ToolDia, 6);
    EXPECT_EQ(m.digitize.AproachDist, 2.5);
    EXPECT_EQ(m.params.Axis[2].Backlash, 12);
    // Backlash set in [Axis_2] leaves Axis[1] at its default 0.
    EXPECT_EQ(m.params.Axis[1].Backlash, 0);
    EXPECT_EQ(m.params.Axis[2].Letter_Ident, "Z");
    EXPECT_EQ(m.params.Axis[3].Convert, 25.4);
    // Convert set in [Axis_3] leaves Axis[0] at its default 1.
    EXPECT_EQ(m.params.Axis[0].Convert, 1);
    EXPECT_TRUE(UnusedSlotsAreZero(m.params));
}

// Sections and keys match in any case, but values keep theirs: "part.nc" and "Q" are read as
// written.
TEST_F(ReadParameterFile, KeysAndSectionsMatchWithoutRegardToCase) {
    const LoadedModel m =
        ReadContent("[PARAMETER]\nprogram_name=part.nc\nccoolant_ON=61\n[axis_1]\nLETTER_IDENT=Q\n");
    EXPECT_EQ(m.params.GeneralParams.Program_Name, "part.nc");
    EXPECT_EQ(m.params.GeneralParams.CCoolant_on, 61);
    EXPECT_EQ(m.params.Axis[1].Letter_Ident, "Q");
}

// Integers may be decimal, 0x/0X or $ hexadecimal, with surrounding blanks. Trailing letters, a
// fraction, an empty value, no digits, or a number beyond 32 bits all leave the default.
TEST_F(ReadParameterFile, IntegerSyntax) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Decimal_Places defaults to 3.
    for (const Case& c : {Case{"0x1F", 31}, Case{"0X1f", 31}, Case{"$1F", 31}, Case{"-7", -7},
                          Case{" 42 ", 42}, Case{"12abc", 3}, Case{"", 3}, Case{"1.5", 3},
                          Case{"abc", 3}, Case{"99999999999", 3}}) {
        // Each case writes a file with just this one key.
        const LoadedModel m = ReadContent(std::string("[Parameter]\nDecimal_Places=") + c.text + "\n");
        // The input is printed in quotes, so a failing case can be told apart, blanks included.
        EXPECT_EQ(m.params.GeneralParams.Decimal_Places, c.expected) << "'" << c.text << "'";
    }
}

// Reals take a point and an exponent. A comma, an empty value or trailing letters leave the
// default, so "25,4" is never read as 25.
TEST_F(ReadParameterFile, RealSyntaxUsesThePointWhateverTheLocale) {
    struct Case {
        const char* text;
        double expected;
    };
    // G83_Dist defaults to 0.1.
    for (const Case& c : {Case{"0.25", 0.25}, Case{"-3", -3}, Case{"5E-6", 0.000005},
                          Case{"1E15", 1e15}, Case{"25,4", 0.1}, Case{"", 0.1}, Case{"abc", 0.1},
                          Case{"12abc", 0.1}}) {
        const LoadedModel m = ReadContent(std::string("[Parameter]\nG83_Dist=") + c.text + "\n");
        EXPECT_EQ(m.params.GeneralParams.G83_Dist, c.expected) << "'" << c.text << "'";
    }
}

// A number whose text is not taken keeps its key's default, and is listed
// so that the console can say so instead of saving the default over it.
struct RejectionCase {
    // Names the case in the test output through CaseName.
    const char* name;
    std::string file;
    // Must match DescribeRejectedValue's text exactly.
    std::string description;  // "" when nothing is rejected
    // Reads one field as text. When set, its value after the read is compared with an all-defaults
    // model to show the default was kept. Null skips the check for cases whose value is taken.
    std::function<std::string(const LoadedModel&)> field;
};

class RejectedValues : public ParameterFileTest, public ::testing::WithParamInterface<RejectionCase> {};

// Writes the case's file, reads it collecting refused values, and expects exactly the case's one
// description or none at all.
TEST_P(RejectedValues, AreListedAndTakeTheDefault) {
    const RejectionCase& c = GetParam();
    WriteText(ParameterPath(), c.file);
    LoadedModel m;
    std::vector<RejectedParameterValue> rejected;
    // `{}` is the missing-file action, unused here because the file exists. The last argument
    // collects the refused values.
    ASSERT_TRUE(Read_Parameter_File(m.params, m.digitize, ParameterPath(), Layout(), {}, &rejected));
    std::vector<std::string> descriptions;
    for (const auto& value : rejected) descriptions.push_back(DescribeRejectedValue(value));
    EXPECT_EQ(descriptions, c.description.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.description});
    if (c.field) {
        // ReadContent("") yields every default, so the expected text comes from the table and not
        // from a number copied into the test.
        const LoadedModel defaults = ReadContent("");
        EXPECT_EQ(c.field(m), c.field(defaults)) << "the default stays";
    }
}

// to_string prints a double with six decimals. Both sides of the comparison go through it, so they
// agree.
std::string Pulses0(const LoadedModel& m) { return std::to_string(m.params.Axis[0].N_Pulses_unit); }
std::string Decimals(const LoadedModel& m) { return std::to_string(m.params.GeneralParams.Decimal_Places); }

// The first case uses CR LF endings, and its description shows '1,000' with no carriage return
// caught in the refused text. An empty value or a missing key keeps the default without being
// listed.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedValues,
    ::testing::Values(
        RejectionCase{"DecimalComma", "[Axis_0]\r\nN_Pulses_unit=1,000\r\n",
                      "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used", Pulses0},
        RejectionCase{"RealWithTrailingLetters", "[Parameter]\nK_Arc=5E-6mm\n",
                      "K_Arc in [Parameter]: '5E-6mm' is not a number, 5E-6 used",
                      [](const LoadedModel& m) { return std::to_string(m.params.GeneralParams.K_Arc); }},
        RejectionCase{"IntegerWithLetters", "[Parameter]\nDecimal_Places=12abc\n",
                      "Decimal_Places in [Parameter]: '12abc' is not a number, 3 used", Decimals},
        RejectionCase{"IntegerWithDecimals", "[Parameter]\nDecimal_Places=1.5\n",
                      "Decimal_Places in [Parameter]: '1.5' is not an integer, 3 used", Decimals},
        RejectionCase{"IntegerOutOfRange", "[Axis_3]\nLimit_pos=99999999999\n",
                      "Limit_pos in [Axis_3]: '99999999999' is out of range, 9999999 used",
                      [](const LoadedModel& m) { return std::to_string(m.params.Axis[3].Limit_pos); }},
        RejectionCase{"ScaleNotAboveZero", "[Axis_2]\nConvert=0\n",
                      "Convert in [Axis_2]: '0' must be above 0, 1 used",
                      [](const LoadedModel& m) { return std::to_string(m.params.Axis[2].Convert); }},
        RejectionCase{"EmptyValueIsNotListed", "[Parameter]\nDecimal_Places=\n", "", Decimals},
        RejectionCase{"MissingKeyIsNotListed", "[Parameter]\n", "", Decimals},
        RejectionCase{"HexadecimalIsTaken", "[Parameter]\nDecimal_Places=0x1F\n", "", nullptr},
        RejectionCase{"TextKeysTakeAnyText", "[Parameter]\nProgram_Name=1,000\n", "", nullptr}),
    CaseName{});

// These helpers read an int32_t member, through a member pointer, of the general parameters or of
// axis 1.
std::string General(int32_t Tgeneral::*field, const LoadedModel& m) { return std::to_string(m.params.GeneralParams.*field); }
std::string OfAxis1(int32_t Taxis_par::*field, const LoadedModel& m) { return std::to_string(m.params.Axis[1].*field); }

// Speeds, the acceleration, gains and steps per millimetre that the machine
// cannot work with: each is listed and its key's default used. Where 0
// means something (no integral action), 0 is taken.
INSTANTIATE_TEST_SUITE_P(
    MotionValues, RejectedValues,
    ::testing::Values(
        RejectionCase{"NegativeRapidVelocity", "[Parameter]\nMax_G00_Vel=-8000\n",
                      "Max_G00_Vel in [Parameter]: '-8000' must be above 0, 8000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Max_G00_Vel, m); }},
        RejectionCase{"AccelerationZero", "[Parameter]\nAcceleration=0\n",
                      "Acceleration in [Parameter]: '0' must be above 0, 10000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Acceleration, m); }},
        RejectionCase{"AccelerationNotANumber", "[Parameter]\nAcceleration=abc\n",
                      "Acceleration in [Parameter]: 'abc' is not a number, 10000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Acceleration, m); }},
        RejectionCase{"AccelerationBeyondAnyWord", "[Parameter]\nAcceleration=1e308\n",
                      "Acceleration in [Parameter]: '1e308' is out of range, 10000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Acceleration, m); }},
        RejectionCase{"SpindleSpeedLimitNegative", "[Parameter]\nMax_Spindle_Speed=-1\n",
                      "Max_Spindle_Speed in [Parameter]: '-1' must be above 0, 18000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Max_Spindle_Speed, m); }},
        RejectionCase{"HomingSpeedZero", "[Axis_1]\nHome_Vel=0\n",
                      "Home_Vel in [Axis_1]: '0' must be above 0, 10000 used",
                      [](const LoadedModel& m) { return OfAxis1(&Taxis_par::Home_Vel, m); }},
        RejectionCase{"GainBeyondTheChipWord", "[Axis_1]\nPos_Constant=70000\n",
                      "Pos_Constant in [Axis_1]: '70000' does not fit the controller's word (at most 65535), 200 used",
                      [](const LoadedModel& m) { return OfAxis1(&Taxis_par::Pos_Constant, m); }},
        RejectionCase{"NegativeGain", "[Axis_1]\nVel_Constant=-2000\n",
                      "Vel_Constant in [Axis_1]: '-2000' must be 0 or above, 2000 used",
                      [](const LoadedModel& m) { return OfAxis1(&Taxis_par::Vel_Constant, m); }},
        RejectionCase{"StepsPerMillimetreBeyondTheStepRange", "[Axis_0]\nN_Pulses_unit=1e308\n",
                      "N_Pulses_unit in [Axis_0]: '1e308' does not fit the controller's word (at most 2147483647), "
                      "1440 used",
                      Pulses0},
        RejectionCase{"IntegralGainZeroIsTaken", "[Axis_1]\nIntegral_Constant=0\n", "", nullptr},
        RejectionCase{"GainAtTheTopOfTheWordIsTaken", "[Axis_1]\nPos_Constant=65535\n", "", nullptr}),
    CaseName{});

// Same as OfAxis1, but for axis 0, whose section the axis cases write.
std::string OfAxis0(int32_t Taxis_par::*field, const LoadedModel& m) { return std::to_string(m.params.Axis[0].*field); }

// The values of an axis that the machine cannot work with: directions other
// than -1, 0 and 1 multiply every target, an error limit not above 0 or
// beyond the chip's 16-bit word of steps, limits the wrong way round, a
// backlash below 0 or longer than the travel, less than one step per mm, a
// rapid speed whose speed word leaves the controller's 32 bits.
INSTANTIATE_TEST_SUITE_P(
    AxisValues, RejectedValues,
    ::testing::Values(
        RejectionCase{"AxisDirectionSeven", "[Axis_0]\nAxis_Dir=7\n",
                      "Axis_Dir in [Axis_0]: '7' must be -1, 0 or 1, 1 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Axis_Dir, m); }},
        RejectionCase{"AxisDirectionMinusThree", "[Axis_0]\nAxis_Dir=-3\n",
                      "Axis_Dir in [Axis_0]: '-3' must be -1, 0 or 1, 1 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Axis_Dir, m); }},
        RejectionCase{"AxisNotFittedIsTaken", "[Axis_3]\nAxis_Dir=0\n", "", nullptr},
        RejectionCase{"HomeDirectionMinusNine", "[Axis_0]\nHome_Dir=-9\n",
                      "Home_Dir in [Axis_0]: '-9' must be -1 or 1, 1 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Home_Dir, m); }},
        RejectionCase{"HomeDirectionZero", "[Axis_0]\nHome_Dir=0\n",
                      "Home_Dir in [Axis_0]: '0' must be -1 or 1, 1 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Home_Dir, m); }},
        RejectionCase{"KeyDirectionFive", "[Axis_0]\nKey_dir=5\n",
                      "Key_dir in [Axis_0]: '5' must be -1, 0 or 1, 1 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Key_dir, m); }},
        RejectionCase{"InPositionErrorMinusOne", "[Axis_0]\nIn_Pos_Error=-1\n",
                      "In_Pos_Error in [Axis_0]: '-1' must be above 0, 1000 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::In_Pos_Error, m); }},
        RejectionCase{"MovingErrorZero", "[Axis_0]\nMoving_Error=0\n",
                      "Moving_Error in [Axis_0]: '0' must be above 0, 1000 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Moving_Error, m); }},
        RejectionCase{"MovingErrorOverflow", "[Axis_0]\nMoving_Error=99999999999\n",
                      "Moving_Error in [Axis_0]: '99999999999' is out of range, 1000 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Moving_Error, m); }},
        RejectionCase{"MovingErrorBeyondTheChipWord", "[Axis_0]\nN_Pulses_unit=1000\nMoving_Error=70000\n",
                      "Moving_Error in [Axis_0]: '70000' gives 70000 steps, beyond the chip's error word (at most "
                      "65535), 1000 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Moving_Error, m); }},
        RejectionCase{"InPositionErrorBelowOneStep", "[Axis_0]\nN_Pulses_unit=100\nIn_Pos_Error=4\n",
                      "In_Pos_Error in [Axis_0]: '4' gives less than one step, 1000 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::In_Pos_Error, m); }},
        RejectionCase{"ErrorAtTheTopOfTheChipWordIsTaken", "[Axis_0]\nN_Pulses_unit=1000\nMoving_Error=65535\n",
                      "", nullptr},
        RejectionCase{"PositiveLimitBelowTheNegativeOne", "[Axis_0]\nLimit_pos=-20000\nLimit_Neg=-10000\n",
                      "Limit_Neg in [Axis_0]: '-10000' must be below the positive limit -20000, -9999999 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Limit_Neg, m); }},
        RejectionCase{"NegativeLimitAboveThePositiveDefault", "[Axis_0]\nLimit_Neg=10000000\n",
                      "Limit_Neg in [Axis_0]: '10000000' must be below the positive limit 9999999, -9999999 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Limit_Neg, m); }},
        RejectionCase{"PositiveLimitBeyondAnyWord", "[Axis_0]\nLimit_pos=1e308\n",
                      "Limit_pos in [Axis_0]: '1e308' is out of range, 9999999 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Limit_pos, m); }},
        RejectionCase{"BacklashMinusAMillion", "[Axis_0]\nBacklash=-1000000\n",
                      "Backlash in [Axis_0]: '-1000000' must be 0 or above, 0 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Backlash, m); }},
        RejectionCase{"BacklashBeyondTheTravel", "[Axis_0]\nBacklash=2147483647\n",
                      "Backlash in [Axis_0]: '2147483647' is beyond the axis's travel (28799997 steps), 0 used",
                      [](const LoadedModel& m) { return OfAxis0(&Taxis_par::Backlash, m); }},
        RejectionCase{"StepsPerMillimetreBelowOne", "[Axis_0]\nN_Pulses_unit=0.0001\n",
                      "N_Pulses_unit in [Axis_0]: '0.0001' must be 1 or above, 1440 used", Pulses0},
        RejectionCase{"RapidSpeedWordBeyondTheControllersWord", "[Parameter]\nMax_G00_Vel=10000000\n",
                      "Max_G00_Vel in [Parameter]: '10000000' gives a speed word beyond the controller's word on X "
                      "(1440 steps per mm), 8000 used",
                      [](const LoadedModel& m) { return General(&Tgeneral::Max_G00_Vel, m); }},
        RejectionCase{"StepsPerMillimetreTooManyForTheRapidSpeed", "[Axis_1]\nN_Pulses_unit=1000000\n",
                      "N_Pulses_unit in [Axis_1]: '1000000' gives a rapid speed word beyond the controller's word "
                      "at Max_G00_Vel 8000, 1440 used",
                      [](const LoadedModel& m) { return std::to_string(m.params.Axis[1].N_Pulses_unit); }},
        RejectionCase{"RapidOnAnAxisNotFittedIsTaken",
                      "[Axis_3]\nAxis_Dir=0\nN_Pulses_unit=1000000\n", "", nullptr}),
    CaseName{});

// G55 is row 2, after the fixture row 0 and G54 row 1. In the offset cases, 1000 steps per mm make
// -2147483.648 mm exactly -2147483648 steps, which is taken, while -2147483.649 is one step beyond
// and refused. The fixture and work offsets are also checked as a sum.
std::string G55X(const LoadedModel& m) { return FloatToStr(m.params.GeneralParams.OffsetTable[2][1]); }

// An offset is millimetres: its steps on its axis (at that axis's steps per
// millimetre, read before the offsets) must fit the controller's 32-bit
// range, or every target of the axis would wrap.
INSTANTIATE_TEST_SUITE_P(
    Offsets, RejectedValues,
    ::testing::Values(
        RejectionCase{"WorkOffsetBeyondTheAxisRange", "[Axis_0]\nN_Pulses_unit=1000\n[Parameter]\nG55X=3000000\n",
                      "G55X in [Parameter]: '3000000' is beyond the axis range, 40 used", G55X},
        RejectionCase{"NegativeWorkOffsetBeyondTheAxisRange",
                      "[Axis_0]\nN_Pulses_unit=1000\n[Parameter]\nG55X=-2147483.649\n",
                      "G55X in [Parameter]: '-2147483.649' is beyond the axis range, 40 used", G55X},
        RejectionCase{"WorkOffsetAtTheEndOfTheRangeIsTaken",
                      "[Axis_0]\nN_Pulses_unit=1000\n[Parameter]\nG55X=-2147483.648\n", "", nullptr},
        RejectionCase{"FixtureOffsetBeyondTheAxisRange", "[Axis_3]\nN_Pulses_unit=100000\n[Parameter]\nCommA=30000\n",
                      "CommA in [Parameter]: '30000' is beyond the axis range, 0 used",
                      [](const LoadedModel& m) { return FloatToStr(m.params.GeneralParams.OffsetTable[0][4]); }},
        RejectionCase{"ToolLengthBeyondTheRangeOfZ", "[Axis_2]\nN_Pulses_unit=1000\n[Parameter]\nlong3=3000000\n",
                      "long3 in [Parameter]: '3000000' is beyond the axis range, -16.2814 used",
                      [](const LoadedModel& m) { return FloatToStr(m.params.GeneralParams.ToolLength[3]); }},
        RejectionCase{"WorkPlusFixtureOffsetBeyondTheAxisRange",
                      "[Axis_0]\nN_Pulses_unit=1000\n[Parameter]\nCommX=200000\nG55X=2000000\n",
                      "G55X in [Parameter]: '2000000' with the fixture offset CommX 200000 is beyond the axis range, "
                      "40 used",
                      G55X},
        RejectionCase{"FixtureBeyondTheRangeWithADefaultWorkOffset",
                      "[Axis_0]\nN_Pulses_unit=1000\n[Parameter]\nCommX=2147483\n",
                      "CommX in [Parameter]: '2147483' with the work offset G54X 135 is beyond the axis range, 0 used",
                      [](const LoadedModel& m) { return FloatToStr(m.params.GeneralParams.OffsetTable[0][1]); }},
        RejectionCase{"OffsetOfAnotherAxisIsMeasuredInItsOwnSteps",
                      "[Axis_0]\nN_Pulses_unit=1000\n[Axis_1]\nN_Pulses_unit=10\n[Parameter]\nG55Y=3000000\n", "",
                      nullptr}),
    CaseName{});

// KeyPort=8 is accepted, so four values are refused. The expected message lists them as G83_Dist,
// N_Pulses_unit, Home_Vel, then long2, the tool length, after the axis keys. Lines are joined by
// CR LF, with none after the last.
TEST_F(ReadParameterFile, EveryRejectedValueIsListedInOneMessageInFileOrder) {
    WriteText(ParameterPath(),
              "[Parameter]\r\nG83_Dist=0,5\r\nKeyPort=8\r\nlong2=x\r\n"
              "[Axis_0]\r\nN_Pulses_unit=1,000\r\n[Axis_1]\r\nHome_Vel=fast\r\n");
    LoadedModel m;
    std::vector<RejectedParameterValue> rejected;
    Read_Parameter_File(m.params, m.digitize, ParameterPath(), Layout(), {}, &rejected);
    EXPECT_EQ(RejectedValuesMessage("Tavrel_Parameters.ini", rejected),
              "Values in Tavrel_Parameters.ini that could not be read:\r\n"
              "G83_Dist in [Parameter]: '0,5' is not a number, 0.1 used\r\n"
              "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used\r\n"
              "Home_Vel in [Axis_1]: 'fast' is not a number, 10000 used\r\n"
              "long2 in [Parameter]: 'x' is not a number, -1.6132 used");
}

// The point is the separator whatever the locale: under a comma locale,
// "1,000" is still no number and "1000.5" still is.
TEST_F(ReadParameterFile, UnderACommaLocaleTheCommaIsStillRejected) {
    // The test runs only where CommaLocale reports itself active; otherwise it is skipped rather
    // than passed untested.
    const CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    WriteText(ParameterPath(), "[Axis_0]\nN_Pulses_unit=1,000\n[Axis_1]\nN_Pulses_unit=1000.5\n");
    LoadedModel m;
    std::vector<RejectedParameterValue> rejected;
    Read_Parameter_File(m.params, m.digitize, ParameterPath(), Layout(), {}, &rejected);
    // Only one value is refused: "1000.5" is read with its point as 1000.5.
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(DescribeRejectedValue(rejected[0]), "N_Pulses_unit in [Axis_0]: '1,000' is not a number, 1440 used");
    EXPECT_EQ(m.params.Axis[0].N_Pulses_unit, 1440);
    EXPECT_EQ(m.params.Axis[1].N_Pulses_unit, 1000.5);
}

// A text key with nothing after '=' is taken as empty, unlike a number key, which keeps its
// default. Axis[1], where the key is absent, still gets the default.
TEST_F(ReadParameterFile, PresentButEmptyTextReadsEmpty) {
    const LoadedModel m = ReadContent("[Parameter]\nProgram_Name=\n[Axis_0]\nLetter_Ident=\n");
    EXPECT_EQ(m.params.GeneralParams.Program_Name, "");
    EXPECT_EQ(m.params.Axis[0].Letter_Ident, "");
    EXPECT_EQ(m.params.Axis[1].Letter_Ident, "Y");
}

// A 3000-character value keeps only its first 2047 characters.
TEST_F(ReadParameterFile, TextIsCutAt2047Characters) {
    const std::string longName(3000, 'p');
    const LoadedModel m = ReadContent("[Parameter]\nProgram_Name=" + longName + "\n");
    EXPECT_EQ(m.params.GeneralParams.Program_Name, longName.substr(0, 2047));
}

// Scale and unit factors are divided by everywhere: zero or below is no value.
TEST_F(ReadParameterFile, NonPositiveScaleOrUnitReadsTheDefault) {
    struct Case {
        const char* key;
        const char* text;
        double expected;
        std::function<double(const Taxis_par&)> field;
    };
    const auto pulses = [](const Taxis_par& a) { return a.N_Pulses_unit; };
    const auto convert = [](const Taxis_par& a) { return a.Convert; };
    // Zero and negative values give the defaults 1440 and 1, while positive values such as 2000
    // and 25.4 are taken as written.
    for (const Case& c : {Case{"N_Pulses_unit", "0", 1440, pulses}, Case{"N_Pulses_unit", "-5", 1440, pulses},
                          Case{"N_Pulses_unit", "2000", 2000, pulses}, Case{"Convert", "-1", 1, convert},
                          Case{"Convert", "0", 1, convert}, Case{"Convert", "25.4", 25.4, convert}}) {
        // Each case writes a single key into [Axis_2].
        const LoadedModel m = ReadContent(std::string("[Axis_2]\n") + c.key + "=" + c.text + "\n");
        EXPECT_EQ(c.field(m.params.Axis[2]), c.expected) << c.key << "=" << c.text;
    }
}

// Files come from editors on any system: each way of ending lines, with or
// without a UTF-8 byte-order mark first, reads every value.
struct FileFormCase {
    // Names the case through CaseName.
    const char* name;
    const char* lineEnd;
    // When set, the mark goes before the first line.
    bool byteOrderMark;
};

class ReadParameterFileForm : public ParameterFileTest, public ::testing::WithParamInterface<FileFormCase> {};

// Writes the model from DistinctWorkableModel, rebuilds the file with this case's line ending and
// optional mark, and expects every field back as written.
TEST_P(ReadParameterFileForm, EveryValueIsRead) {
    const FileFormCase& c = GetParam();
    const LoadedModel original = DistinctWorkableModel(Layout());
    Write_Parameter_File(original.params, original.digitize, ParameterPath(), Layout());
    std::string text = c.byteOrderMark ? "\xEF\xBB\xBF" : "";
    // Every line is rejoined with the case's ending, so the whole file uses that one form.
    for (const std::string& line : SplitLines(::ReadText(ParameterPath()))) text += line + c.lineEnd;
    // Makes sure the rebuilt text really uses the chosen ending before an axis key, so the test
    // cannot pass on the writer's own endings.
    ASSERT_NE(text.find(std::string(c.lineEnd) + "Convert="), std::string::npos);
    const LoadedModel m = ReadContent(text);
    EXPECT_EQ(AllFields(m.params, m.digitize), AllFields(original.params, original.digitize));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadParameterFileForm,
                         ::testing::Values(FileFormCase{"LF", "\n", false}, FileFormCase{"CrLf", "\r\n", false},
                                           FileFormCase{"LoneCR", "\r", false},
                                           FileFormCase{"MarkAndLF", "\n", true},
                                           FileFormCase{"MarkAndCrLf", "\r\n", true},
                                           FileFormCase{"MarkAndLoneCR", "\r", true}),
                         CaseName{});

// A mark once hid the first section: its values read as defaults and the
// next save appended a second [Parameter] with them.
TEST_F(ReadParameterFile, AFileWithAByteOrderMarkIsWrittenBackWithOneSectionOfEachName) {
    // The mark comes first, followed by CR LF endings; the first section must still be found
    // behind the mark.
    const LoadedModel m = ReadContent("\xEF\xBB\xBF[Parameter]\r\nMax_Spindle_Speed=12000\r\n");
    EXPECT_EQ(m.params.GeneralParams.Max_Spindle_Speed, 12000);
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    const std::vector<std::string> lines = SplitLines(::ReadText(ParameterPath()));
    // The section behind the mark must be recognised when writing back, so the file holds one
    // [Parameter] line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Parameter]"), 1);
    EXPECT_EQ(ReadFile(ParameterPath()).params.GeneralParams.Max_Spindle_Speed, 12000);
}

// With no file, the reader returns false and shows one error dialog with OK and Cancel. It calls
// the close action once, applies no defaults and must not create the file.
TEST_F(ReadParameterFile, MissingFileIsReportedAndNothingIsRead) {
    LoadedModel m;
    // This lambda is the close action; counting its calls shows it ran exactly once.
    const bool read = Read_Parameter_File(m.params, m.digitize, ParameterPath(), Layout(),
                                          [this] { ++closeRequests_; });
    EXPECT_FALSE(read);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text,
              "Tavrel_Parameters.ini not found!\r\n\r\n"
              "Make sure the Tavrel_Parameters.ini file and the Tavrel-MC.exe are on the same "
              "directory\r\n"
              "To download the parameters file for your machine model visit the maker's web site");
    EXPECT_EQ(dialogs_.shown[0].type, MsgType::Error);
    EXPECT_EQ(dialogs_.shown[0].buttons, unsigned(mbOK | mbCancel));
    EXPECT_EQ(closeRequests_, 1);
    // A value-initialised LoadedModel is all zero, so matching it shows that no default was
    // applied.
    const LoadedModel zero;
    EXPECT_EQ(AllFields(m.params, m.digitize), AllFields(zero.params, zero.digitize));
    EXPECT_FALSE(std::filesystem::exists(ParameterPath())) << "reading must not create the file";
}

// A file holding only a section header still counts as present: no close request and no dialog.
TEST_F(ReadParameterFile, PresentFileRequestsNoClose) {
    const LoadedModel m = ReadContent("[Parameter]\n");
    EXPECT_EQ(closeRequests_, 0);
    EXPECT_TRUE(dialogs_.shown.empty());
}

// The path is the program directory, set here with a trailing separator, followed directly by the
// layout's file name.
TEST(ParameterFilePath, IsTheProgramDirectoryAndTheFileName) {
    SetProgramDirectoryForTesting("/opt/tavrel/");
    EXPECT_EQ(ParameterFilePath(CurrentParameterFileLayout()), "/opt/tavrel/Tavrel_Parameters.ini");
    // Resets the program directory so later tests do not see this one.
    SetProgramDirectoryForTesting("");
}

}  // namespace
