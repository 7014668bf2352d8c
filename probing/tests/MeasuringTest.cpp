// Measuring by touching off, without a port: work offsets from the machine
// position and the typed value, tool lengths from the Z work position, the
// names that pick a tool, and values that stop the measurement.
#include "NamedCases.h"
#include "NumberText.h"
#include "OffsetsFixture.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// Builds on OffsetsFixture, from which come StartConsole, FileModel, FileText and LastError. The
// Offsets window itself is reached as a global, because the StopCase lambdas below capture nothing
// and still use it.
class MeasuringTest : public OffsetsFixture {
protected:
    // Inside a run, as G92 measures: the store ends without a Reset.
    TControl_Unit& StartRunning() {
        TControl_Unit& c = StartConsole();
        // A program start puts the console in a run before anything is measured, so every test
        // built on StartRunning measures as a running program would.
        c.Run.Change(RunEvent::ProgramStarts);
        return c;
    }
};

// pulses is steps per millimetre and convert is millimetres per program unit. Example,
// InchYOneInchFromTwo: 50800 steps at 1000 per mm is 50.8 mm, or 2 inches. Less the typed 1 inch,
// that leaves 1 inch, stored as 25.4 mm and applied as 25400 steps.
struct WorkCase {
    const char* name;
    int axis;
    double pulses, convert;
    int32_t machineSteps;
    const char* value;
    const char* offset;
    int32_t offsetSteps;  // applied: the stored offset in mm x steps per mm
};

class WorkOffsetMeasuring : public MeasuringTest, public ::testing::WithParamInterface<WorkCase> {};

// Clicking G55Check ticks the second system, and WorkOffset(1, axis) is its edit. Only that
// system's result is checked.
TEST_P(WorkOffsetMeasuring, TheTickedSystemGetsTheMachinePositionLessTheValue) {
    const WorkCase& w = GetParam();
    TControl_Unit& c = StartRunning();
    c.Params.Axis[w.axis].N_Pulses_unit = w.pulses;
    c.Params.Axis[w.axis].Convert = w.convert;
    c.Axes[w.axis].MachinePosition = w.machineSteps;
    Offsets->G55Check.Click();
    Offsets->MeasureValue(w.axis).SetText(w.value);
    Offsets->MeasureButton(w.axis)->Click();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Offsets->WorkOffset(1, w.axis).Text(), w.offset);
    // Stored and applied at once.
    const long double mm = FileModel().GeneralParams.OffsetTable[2][w.axis + 1];
    EXPECT_NEAR(static_cast<double>(mm / w.convert), StrToFloat(w.offset), 1e-12);
    EXPECT_EQ(c.Axes[w.axis].OffsetSteps, w.offsetSteps);
}

// ZRoundsToFourDecimals: 1234567 steps at 100000 per mm is 12.34567 mm. It is shown as 12.3457,
// and the applied steps are 12.3457 x 100000 = 1234570. ANegativeResult: -2500 steps is -2.5 mm,
// less 1.5 gives -4 and -4000 steps.
INSTANTIATE_TEST_SUITE_P(
    Measure, WorkOffsetMeasuring,
    ::testing::Values(WorkCase{"MetricXAtValueZero", 0, 1000, 1, 50000, "0", "50", 50000},
                      WorkCase{"MetricXAtValueTen", 0, 1000, 1, 50000, "10", "40", 40000},
                      WorkCase{"InchYOneInchFromTwo", 1, 1000, 25.4, 50800, "1", "1", 25400},
                      // The offset kept is the rounded one: 12.3457 mm, not the machine's 12.34567.
                      WorkCase{"ZRoundsToFourDecimals", 2, 100000, 1, 1234567, "0", "12.3457", 1234570},
                      WorkCase{"ANegativeResult", 3, 1000, 1, -2500, "1.5", "-4", -4000}),
    CaseName{});

TEST_F(MeasuringTest, EveryTickedSystemIsWrittenAndNoneTickedWritesNothingButStillStores) {
    TControl_Unit& c = StartRunning();
    // The expected 5 is 7000 steps read as 7 units less the typed 2. G54 is ticked without being
    // clicked, and CheckBox56 adds G56, so both rows get it.
    c.Axes[0].MachinePosition = 7000;
    Offsets->XValue.SetText("2");
    Offsets->CheckBox56.SetChecked(true);  // G54 and G56 ticked
    Offsets->MeasureX.Click();
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "5");
    EXPECT_EQ(Offsets->WorkOffset(2, 0).Text(), "5");

    // With all five system boxes unticked, the move to 9000 steps must not reach any work offset.
    for (int s = 0; s < 5; ++s) Offsets->WorkSystemBox(s)->SetChecked(false);
    c.Axes[0].MachinePosition = 9000;
    // "1+1" in Var(1) is a marker: the store rewrites it to its sum, "2". Its text therefore shows
    // whether the store ran even though no offset changed.
    Offsets->Var(1).SetText("1+1");
    Offsets->MeasureX.Click();
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "5");
    EXPECT_EQ(Offsets->Var(1).Text(), "2");  // the store ran
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.Variable[1], 2);
}

// axisName is the text that picks a tool, reference is the typed Z value and fixtureZ is the CommZ
// edit. Example, LastToolInInches: 254000 steps is 10 inches. 10 - 2 + 0.5 = 8.5, stored as 8.5 x
// 25.4 mm.
struct ToolCase {
    const char* name;
    const char* axisName;
    double convertZ;
    int32_t zWorkSteps;
    const char* reference;
    const char* fixtureZ;
    int tool;
    const char* length;
};

class ToolLengthMeasuring : public MeasuringTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolLengthMeasuring, TheNamedToolGetsTheZWorkPositionLessTheReferencePlusTheFixtureZ) {
    const ToolCase& t = GetParam();
    TControl_Unit& c = StartRunning();
    c.Params.Axis[2].Convert = t.convertZ;
    c.Axes[2].Position = t.zWorkSteps;
    Offsets->AxisName.SetText(t.axisName);
    Offsets->AxisValue.SetText(t.reference);
    Offsets->CommZ.SetText(t.fixtureZ);
    Offsets->Measure.Click();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(Offsets->Length(t.tool).Text(), t.length);
    // Tool lengths are kept in millimetres, so the shown length times convertZ must match the
    // stored one.
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.ToolLength[t.tool], StrToFloat(t.length) * t.convertZ);
}

INSTANTIATE_TEST_SUITE_P(
    Measure, ToolLengthMeasuring,
    ::testing::Values(ToolCase{"TNameWithFixtureZ", "T3", 1, 100000, "0", "5", 3, "105"},
                      ToolCase{"BareNumberAboveTheReference", "3", 1, 100000, "20", "0", 3, "80"},
                      ToolCase{"LastToolInInches", "15", 25.4, 254000, "2", "0.5", 15, "8.5"},
                      ToolCase{"NegativePositionNoFixtureZ", "T1", 1, -12345, "0", "0", 1, "-12.345"}),
    CaseName{});

// A blank fixture Z would count as 0 in the tool's length: the measuring is
// refused with the field named before any length is written or stored.
TEST_F(MeasuringTest, ABlankFixtureZRefusesTheToolLengthBeforeAnythingIsWritten) {
    TControl_Unit& c = StartRunning();
    c.Axes[2].Position = -12345;
    const std::string fileBefore = FileText();
    Offsets->AxisName.SetText("T1");
    Offsets->AxisValue.SetText("0");
    const std::string lengthBefore = Offsets->Length(1).Text();
    // The message quotes the text exactly as typed, blanks included. The reference "0" is valid,
    // so the only refusal comes from CommZ.
    for (const std::string blank : {"", "  "}) {
        Offsets->CommZ.SetText(blank);
        Offsets->Measure.Click();
        EXPECT_EQ(LastError(), "CommZ '" + blank + "' is not a number");
        EXPECT_EQ(Offsets->Length(1).Text(), lengthBefore);
        EXPECT_EQ(FileText(), fileBefore);
    }
}

TEST_F(MeasuringTest, ANameThatIsNoToolWritesNoLengthButStillStores) {
    TControl_Unit& c = StartRunning();
    c.Axes[2].Position = 50000;
    Offsets->AxisValue.SetText("bad");  // read only for a tool that matches
    // The names tried are a lower-case t, a leading or trailing blank, a leading zero, 0, 16 and a
    // bare T. None of them picks a tool, so the "bad" reference is never converted and no error
    // appears.
    for (const char* name : {"t3", " 3", "3 ", "03", "T03", "0", "16", "T"}) {
        SCOPED_TRACE(name);
        // Every length is reset to "1+1" on each pass. Every one reading "2" afterwards shows that
        // the store normalised them all and that none got a measured value.
        for (int n = 1; n <= kToolCount; ++n) Offsets->Length(n).SetText("1+1");
        Offsets->AxisName.SetText(name);
        Offsets->Measure.Click();
        EXPECT_EQ(LastError(), "");
        for (int n = 1; n <= kToolCount; ++n) EXPECT_EQ(Offsets->Length(n).Text(), "2") << n;
    }
}

// prepare and press are plain function pointers, so each case's lambdas must capture nothing.
struct StopCase {
    const char* name;
    void (*prepare)();
    void (*press)();
    const char* message;
};

class MeasuringStops : public MeasuringTest, public ::testing::WithParamInterface<StopCase> {};

// The value edits take a plain number only; a bad one ends the measurement
// before anything is written or stored.
TEST_P(MeasuringStops, AtAValueThatIsNoPlainNumber) {
    // StartConsole rather than StartRunning leaves the console outside a run. There a completed
    // store would end with a Reset, so an unchanged ResetCount shows the measurement stopped
    // before the store.
    TControl_Unit& c = StartConsole();
    const uint64_t resets = c.Run.ResetCount();
    // Both the X machine position and the Z work position are set, so either button would have a
    // position to measure from.
    c.Axes[0].MachinePosition = c.Axes[2].Position = 30000;
    Offsets->Var(1).SetText("1+1");
    const std::string fileBefore = FileText();
    const std::string x = Offsets->WorkOffset(0, 0).Text(), length = Offsets->Length(1).Text();
    GetParam().prepare();
    GetParam().press();
    EXPECT_EQ(LastError(), GetParam().message);
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), x);
    EXPECT_EQ(Offsets->Length(1).Text(), length);
    EXPECT_EQ(Offsets->Var(1).Text(), "1+1");  // no store
    EXPECT_EQ(FileText(), fileBefore);
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

INSTANTIATE_TEST_SUITE_P(
    Measure, MeasuringStops,
    ::testing::Values(
        StopCase{"SumInTheXValue", [] { Offsets->XValue.SetText("1+1"); }, [] { Offsets->MeasureX.Click(); },
                 "'1+1' is not a valid floating point value"},
        StopCase{"EmptyXValue", [] { Offsets->XValue.SetText(""); }, [] { Offsets->MeasureX.Click(); },
                 "'' is not a valid floating point value"},
        StopCase{"SumInTheZReference",
                 [] {
                     // Tool 1 is named so that the reference is actually read; for a name that
                     // picks no tool it is not converted.
                     Offsets->AxisName.SetText("1");
                     Offsets->AxisValue.SetText("2+2");
                 },
                 [] { Offsets->Measure.Click(); }, "'2+2' is not a valid floating point value"},
        StopCase{"SumInTheFixtureZ",
                 [] {
                     // A sum in CommZ fails as a plain conversion, unlike a blank CommZ, which
                     // gets the message that names the field.
                     Offsets->AxisName.SetText("1");
                     Offsets->CommZ.SetText("1-1");
                 },
                 [] { Offsets->Measure.Click(); }, "'1-1' is not a valid floating point value"}),
    CaseName{});

}  // namespace
