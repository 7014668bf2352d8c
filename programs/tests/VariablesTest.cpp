// Program variables on the recording machine: what each number reads (the
// offsets window's edits as they stand, the tool in the spindle, positions
// in program units to 4 decimals, the probe latch, 0 for the rest) and what
// an assignment block writes, assigns nothing to, or fails with.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Errors.h"
#include "MotionFixture.h"

namespace {

// One read case: the variable number, a change to the recorded state (empty for none), the value
// expected, and the name that also names the generated test.
struct VariableRead {
    const char* name;
    int32_t number;
    std::function<void(RecordedState&)> setUp;
    double value;
};

// Test output shows the case's name in place of the struct's bytes.
void PrintTo(const VariableRead& k, std::ostream* out) { *out << k.name; }

class ReadVariableTest : public MotionFixture, public ::testing::WithParamInterface<VariableRead> {};

TEST_P(ReadVariableTest, ReadsItsSource) {
    const VariableRead& k = GetParam();
    // Every edit holds a number that no case expects, so a wrong edit shows.
    for (auto& table : state.OffsetsEdits)
        for (std::string& text : table) text = "777";
    // Positions are set to 777 steps, so a gap that read a position would not give 0.
    for (RecordedAxis& axis : state.Axes) axis.Position = axis.MachinePosition = 777;
    // An empty std::function tests false; the gap cases pass {} and change nothing.
    if (k.setUp) k.setUp(state);
    EXPECT_DOUBLE_EQ(mdi->ReadVariable(k.number), k.value);
}

using T = OffsetsTable;

// Sets the edit `entry` of `table` to `text`.
std::function<void(RecordedState&)> Edit(OffsetsTable table, int entry, const char* text) {
    // The lambda keeps table, entry and the literal's pointer by value.
    return [=](RecordedState& s) { s.OffsetsEdit(table, entry) = text; };
}

// The numbers the cases use: 0 the tool, 1 to 10 Var, 11 to 20 tool lengths, 21 to 30 radii, 31 to
// 34 work X/Y/Z/A, 36 to 39 machine, 41 to 44 touch point, 46 to 49 fixture, 51 up to 74 the G54
// to G58 rows; 35, 40, 45, 50, 55, 70, 75, 99 and -1 read 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadVariableTest,
    ::testing::Values(
        VariableRead{"ToolInTheSpindle", 0, [](RecordedState& s) { s.Params.GeneralParams.Current_tool = 3; }, 3},
        VariableRead{"Var1", 1, Edit(T::Variables, 1, "2.5"), 2.5},
        VariableRead{"Var10", 10, Edit(T::Variables, 10, "-0.125"), -0.125},
        VariableRead{"ToolLength1", 11, Edit(T::ToolLengths, 1, "12.5"), 12.5},
        VariableRead{"ToolLength10", 20, Edit(T::ToolLengths, 10, "40"), 40},
        VariableRead{"ToolRadius1", 21, Edit(T::ToolRadii, 1, "3"), 3},
        VariableRead{"ToolRadius10", 30, Edit(T::ToolRadii, 10, ".5"), 0.5},
        VariableRead{"AnEditAsTypedBeforeItIsStored", 5, Edit(T::Variables, 5, "5."), 5},
        VariableRead{"AnEmptyEditIsZero", 3, Edit(T::Variables, 3, ""), 0},
        VariableRead{"FixtureX", 46, Edit(T::Fixture, 0, "1.5"), 1.5},
        VariableRead{"FixtureA", 49, Edit(T::Fixture, 3, "4"), 4},
        VariableRead{"G54X", 51, Edit(T::G54, 0, "10"), 10},
        VariableRead{"G55Y", 57, Edit(T::G55, 1, "11"), 11},
        VariableRead{"G56Z", 63, Edit(T::G56, 2, "12"), 12},
        VariableRead{"G57A", 69, Edit(T::G57, 3, "13"), 13},
        VariableRead{"G58A", 74, Edit(T::G58, 3, "14"), 14},
        VariableRead{"WorkX300mm", 31, [](RecordedState& s) { s.Axes[0].Position = 300000; }, 300},
        VariableRead{"WorkAToFourDecimals", 34, [](RecordedState& s) { s.Axes[3].Position = -123456; }, -123.456},
        VariableRead{"WorkZInInchesToFourDecimals", 33,
                     [](RecordedState& s) {
                         // By default 1000 steps make one unit (300000 steps read 300). Convert
                         // 25.4 makes 1 mm read as 0.03937 inch, which rounds at four decimals to
                         // 0.0394.
                         s.Params.Axis[2].Convert = 25.4;
                         s.Axes[2].Position = 1000;  // 1 mm: 0.03937 inch
                     },
                     0.0394},
        VariableRead{"WorkYAnExactHalfGoesToEven", 32,
                     [](RecordedState& s) {
                         // With 20000 steps a unit, 5 steps are 0.00025, halfway at the fifth
                         // decimal; the expected 0.0002 is the even neighbour, not 0.0003.
                         s.Params.Axis[1].N_Pulses_unit = 20000;
                         s.Axes[1].Position = 5;  // 0.00025 mm
                     },
                     0.0002},
        VariableRead{"MachineX", 36, [](RecordedState& s) { s.Axes[0].MachinePosition = 2500; }, 2.5},
        VariableRead{"MachineA", 39, [](RecordedState& s) { s.Axes[3].MachinePosition = -1000; }, -1},
        VariableRead{"TouchPointX", 41, [](RecordedState& s) { s.TouchPoint[0] = 1.2345; }, 1.2345},
        VariableRead{"TouchPointA", 44, [](RecordedState& s) { s.TouchPoint[3] = -7; }, -7},
        VariableRead{"Gap35", 35, {}, 0}, VariableRead{"Gap40", 40, {}, 0}, VariableRead{"Gap45", 45, {}, 0},
        VariableRead{"Gap50", 50, {}, 0}, VariableRead{"Gap55", 55, {}, 0}, VariableRead{"Gap70", 70, {}, 0},
        VariableRead{"Above74", 75, {}, 0}, VariableRead{"Number99", 99, {}, 0},
        VariableRead{"Negative", -1, {}, 0}),
    [](const ::testing::TestParamInfo<VariableRead>& info) { return std::string(info.param.name); });

using VariablesTest = MotionFixture;

TEST_F(VariablesTest, AnEditThatIsNoNumberFailsItsRead) {
    // Radius entry 2 is number 22, since radius 1 is number 21.
    state.OffsetsEdit(OffsetsTable::ToolRadii, 2) = "1.2.3";
    try {
        mdi->ReadVariable(22);
        // ADD_FAILURE records the failure and goes on, so reaching it means the read returned
        // instead of throwing.
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // The message quotes the edit's text exactly as it stands.
        EXPECT_EQ(error.what(), std::string("'1.2.3' is not a valid floating point value"));
    }
}

struct Assignment {
    const char* name;
    const char* line;
    // When a block writes more than one edit, their texts join with no separator, so any extra
    // edit breaks the match.
    const char* written;  // the traced edit, "" for none
    const char* error;    // the message, "" for none
};

void PrintTo(const Assignment& k, std::ostream* out) { *out << k.name; }

class AssignVariableTest : public MotionFixture, public ::testing::WithParamInterface<Assignment> {};

// X10 after the assignment is never decoded; X stays where it was.
TEST_P(AssignVariableTest, WritesTheEditOrNothing) {
    const Assignment& k = GetParam();
    // 12345 steps read through #31 as 12.345, the value that TheWorkPosition expects.
    state.Axes[0].Position = 12345;
    // Var2 holds 7.25, the source for the #3=#2 case.
    state.OffsetsEdit(OffsetsTable::Variables, 2) = "7.25";
    // X10 follows each assignment, so an X box still reading "3" shows that X10 was not decoded.
    mdi->Xaxis.SetText("3");
    std::string error;
    try {
        Execute(std::string(k.line) + " X10");
    } catch (const Exception& e) {
        error = e.what();
    }
    EXPECT_EQ(error, k.error);
    std::string written;
    for (const std::string& command : machine.trace)
        if (command.rfind("offsets edit ", 0) == 0) written += command.substr(13);
    EXPECT_EQ(written, k.written);
    EXPECT_EQ(mdi->Xaxis.Text(), "3");
}

// Written values are in general format ("5.000" is written as 5, "#11=#99" as 0, since 99 reads
// 0). Read-only, gap and out-of-range numbers write nothing and raise no error. Errors quote the
// text taken as an integer or a float, empty when a blank or sign comes first.
INSTANTIATE_TEST_SUITE_P(
    Blocks, AssignVariableTest,
    ::testing::Values(
        Assignment{"ANumber", "#5=2.5", "Var5 2.5", ""},
        Assignment{"InGeneralFormat", "#1=5.000", "Var1 5", ""},
        Assignment{"AWholeNumberWithAPoint", "#21=5.", "rad1 5", ""},
        Assignment{"AFractionWithoutZero", "#74=.5", "G58A 0.5", ""},
        Assignment{"ANegativeFixtureZ", "#48=-1.5", "CommZ -1.5", ""},
        Assignment{"ToolLength", "#20=+12", "long10 12", ""},
        Assignment{"G55Y", "#57=3", "G55Y 3", ""},
        Assignment{"AnotherVariable", "#3=#2", "Var3 7.25", ""},
        Assignment{"TheWorkPosition", "#1=#31", "Var1 12.345", ""},
        Assignment{"AVariableWithoutARow", "#11=#99", "long1 0", ""},
        Assignment{"BlanksBeforeTheOperator", "#1  =4", "Var1 4", ""},
        Assignment{"AfterAComment", "(NOTE)#10=1", "Var10 1", ""},
        Assignment{"AfterAWord", "N5#6=2", "Var6 2", ""},
        Assignment{"APositionIsReadOnly", "#31=10", "", ""},
        Assignment{"AGapIsNoVariable", "#55=3", "", ""},
        Assignment{"ANumberAbove74", "#80=3", "", ""},
        Assignment{"AnOperatorOtherThanEqualsAssignsNothing", "#1*5", "", ""},
        Assignment{"ASignWithTheNumber", "#1+5", "", "'1+5' is not a valid integer value"},
        Assignment{"ADecimalNumber", "#1.5=2", "", "'1.5' is not a valid integer value"},
        Assignment{"ABlankAfterTheHash", "# 1=5", "", "'' is not a valid integer value"},
        Assignment{"ASignBeforeTheNumber", "#-1=5", "", "'' is not a valid integer value"},
        Assignment{"ABlankAfterTheEquals", "#1= 5", "", "'' is not a valid floating point value"},
        Assignment{"NoValue", "#1=", "", "'' is not a valid floating point value"},
        Assignment{"ACommaInTheValue", "#1=1,5", "", "'1,5' is not a valid floating point value"},
        Assignment{"AnOperatorOtherThanEqualsStillNeedsItsValue", "#1*", "",
                   "'' is not a valid floating point value"},
        Assignment{"AReferenceThatIsNoInteger", "#1=#2.5", "", "'2.5' is not a valid integer value"}),
    [](const ::testing::TestParamInfo<Assignment>& info) { return std::string(info.param.name); });

// The assignment changes the edit only; M25 then stores it.
TEST_F(VariablesTest, AnAssignmentIsStoredByM25AndAReadSeesItAtOnce) {
    // Number 48 is fixture entry 2 (Z), since fixture X is 46.
    Execute("#48=-1.5");
    // The read sees -1.5 at once, before anything is stored.
    Execute("G0 Z#48");
    EXPECT_EQ(mdi->Zaxis.Text(), "-1.5");
    EXPECT_FALSE(machine.Traced("store offsets"));
    // The trace is cleared so that only M25's commands remain.
    machine.trace.clear();
    Execute("M25");
    EXPECT_EQ(CommandsBesideTheMove(), std::vector<std::string>{"store offsets"});
}

// The decoder runs assignments also while a block search decodes without
// executing.
TEST_F(VariablesTest, ASearchAssignsToo) {
    // In search mode, the edit is still written with the value's text.
    SetSearchMode(*mdi, true);
    Execute("#7=1.25");
    EXPECT_EQ(state.OffsetsEdit(OffsetsTable::Variables, 7), "1.25");
}

}  // namespace
