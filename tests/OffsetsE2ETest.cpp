// The offsets window against the simulated controller: measuring a work
// offset and a tool length from the positions the controller reports, the
// store's direct-mode bracket on the line (closed on every exit), G92 and
// M25 inside a run, the moves that show the stored offsets applied, and OK
// clicked on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "ParameterFile.h"
#include "ProgramMachine.h"
#include "Views.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

const std::string kOn = "03 00 01", kOff = "03 00 00";
const std::string kWheelCounterReset = "65 0C 00";

class OffsetsWindow : public ProgramMachine {
protected:
    TParameters FileModel() {
        TParameters params{};
        TDigitizeSettings digitize{};
        Read_Parameter_File(params, digitize, dir.File("Tavrel_Parameters.ini"), CurrentParameterFileLayout(), [] {});
        return params;
    }
    std::string LastError() const {
        for (auto it = dialogs.shown.rbegin(); it != dialogs.shown.rend(); ++it)
            if (it->type == MsgType::Error) return it->text;
        return "";
    }
    // Without the handwheel counter reset that every Reset brings: these
    // tests follow the direct-mode brackets.
    std::vector<std::string> ChipHexes() {
        std::vector<std::string> hexes = Hexes(ChipFrames());
        std::erase(hexes, kWheelCounterReset);
        return hexes;
    }
    bool EveryChipTargetIs(int axis, int32_t steps) {
        for (const Exchange& e : Exchanges())
            if (e.chipTarget[axis] != steps) return false;
        return true;
    }
};

TEST_F(OffsetsWindow, MeasureXMakesThePresentPositionTheTypedValueWhileTheMachineStays) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X25 Y-4\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[0].MachinePosition == 25000; }));
    model.Log().Clear();
    Offsets->XValue.SetText("10");
    Offsets->MeasureX.Click();

    EXPECT_EQ(LastError(), "");
    // The measurement's bracket and the store's: on twice, off once.
    EXPECT_EQ(ChipHexes(), (std::vector<std::string>{kOn, kOn, kOff}));
    EXPECT_FALSE(model.DirectMode());
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "15");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.OffsetTable[1][1], 15);
    EXPECT_EQ(c.Edit1.Text(), "Reset");
    EXPECT_EQ(c.Axes[0].Position, 10000);
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_TRUE(EveryChipTargetIs(0, 25000));

    // Work X 0 is now machine X 15.
    Open(c, "G00 X0\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(DistinctTargets(0).back(), 15000);
}

TEST_F(OffsetsWindow, MeasureTakesTheToolLengthFromTheZWorkPositionAndTheFixtureZ) {
    TControl_Unit& c = StartConnected("CommZ=2\r\n");
    Open(c, "G00 Z-30\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(PumpUntil([&] { return c.Axes[2].MachinePosition == -28000; }));
    model.Log().Clear();
    Offsets->AxisName.SetText("T2");
    Offsets->AxisValue.SetText("5");
    Offsets->Measure.Click();

    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(ChipHexes(), (std::vector<std::string>{kOn, kOn, kOff}));
    EXPECT_EQ(Offsets->Length(2).Text(), "-33");  // -30 - 5, plus the fixture's 2
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.ToolLength[2], -33);
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_TRUE(EveryChipTargetIs(2, -28000));
}

// A bad value ends the measurement before the store; a bad edit ends the
// store. Either way the bracket is closed, and nothing is written.
TEST_F(OffsetsWindow, AFailedMeasurementOrStoreClosesTheBracketAndChangesNothing) {
    TControl_Unit& c = StartConnected();
    const std::string fileBefore = dir.Read("Tavrel_Parameters.ini");
    const uint64_t resets = c.Run.ResetCount();

    model.Log().Clear();
    Offsets->XValue.SetText("1+1");
    Offsets->MeasureX.Click();
    EXPECT_EQ(LastError(), "'1+1' is not a valid floating point value");
    EXPECT_EQ(ChipHexes(), (std::vector<std::string>{kOn, kOff}));
    EXPECT_FALSE(model.DirectMode());
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "0");

    model.Log().Clear();
    Offsets->Length(4).SetText("1.2.3");
    Offsets->BitBtn1.Click();
    EXPECT_EQ(LastError(), "'1.2.3' is not a valid floating point value");
    EXPECT_EQ(ChipHexes(), (std::vector<std::string>{kOn, kOff}));
    EXPECT_FALSE(model.DirectMode());

    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), fileBefore);
    EXPECT_EQ(c.Run.ResetCount(), resets);
}

// G92 copies the X word into the value edit, measures and stores; inside the
// run no Reset follows, and the next move already uses the new offset.
TEST_F(OffsetsWindow, G92InsideARunStoresTheOffsetWithoutAResetAndTheNextMoveUsesIt) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X10\r\nG92 X25\r\nG00 X30\r\n");
    const uint64_t resets = c.Run.ResetCount();
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.Run.ResetCount(), resets + 1);  // RUN's own
    EXPECT_EQ(Offsets->XValue.Text(), "25");
    EXPECT_EQ(Offsets->WorkOffset(0, 0).Text(), "-15");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.OffsetTable[1][1], -15);
    const std::vector<std::string> chip = ChipHexes();
    EXPECT_EQ(std::vector<std::string>(chip.begin(), chip.begin() + 3), (std::vector<std::string>{kOn, kOn, kOff}));
    EXPECT_EQ(DistinctTargets(0).back(), 15000);  // work 30 less 15
}

TEST_F(OffsetsWindow, M25StoresTypedOffsetsInsideARunWhichGoesOn) {
    TControl_Unit& c = StartConnected();
    Open(c, "M25\r\nG00 X1\r\n");  // refills the window from the model
    Offsets->CheckBox55.SetChecked(true);
    Offsets->CheckBox54.SetChecked(false);
    Offsets->WorkOffset(1, 0).SetText("5+5");
    const uint64_t resets = c.Run.ResetCount();
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.Run.ResetCount(), resets + 1);  // RUN's own
    EXPECT_EQ(Offsets->WorkOffset(1, 0).Text(), "10");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.OffsetTable[2][1], 10);
    EXPECT_EQ(DistinctTargets(0).back(), 11000);  // G55 applied: work 1 plus 10
}

// The work systems a program selects, with the fixture offset and the tool
// length, as the console works them out: the machine targets on the line
// are the work targets plus the system's row and the fixture, Z plus the
// tool length, each rounded to whole steps (a half to the even step).
struct WorkSystemRun {
    const char* name;
    const char* program;
    std::vector<int32_t> xTargets;  // machine steps, in the order sent
    int32_t y, z;                   // the last machine targets
};

class WorkSystemsOnTheLine : public OffsetsWindow, public ::testing::WithParamInterface<WorkSystemRun> {};

TEST_P(WorkSystemsOnTheLine, AreTheWorkTargetsShiftedByTheRowTheFixtureAndTheToolLength) {
    const WorkSystemRun& k = GetParam();
    TControl_Unit& c = StartConnected(
        "CommX=0.5\r\nCommZ=0.25\r\nG55X=2\r\nG55Y=-1\r\nG56Z=-3\r\nG57X=0.0625\r\nlong1=2\r\n");
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(DistinctTargets(0), k.xTargets);
    EXPECT_EQ(DistinctTargets(1).back(), k.y);
    EXPECT_EQ(DistinctTargets(2).back(), k.z);
    EXPECT_EQ(model.Chip(0).Physical(), k.xTargets.back());
    EXPECT_EQ(model.Chip(1).Physical(), k.y);
    EXPECT_EQ(model.Chip(2).Physical(), k.z);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WorkSystemsOnTheLine,
    ::testing::Values(
        // X 1 + 2 + 0.5, Y 1 - 1, Z 1 + 0.25.
        WorkSystemRun{"G55AddsItsRowAndTheFixture", "G55\r\nG0 X1 Y1 Z1\r\n", {0, 3500}, 0, 1250},
        // Z -1 - 3 + 0.25.
        WorkSystemRun{"G56ShiftsZ", "G56\r\nG0 Z-1\r\n", {0}, 0, -3750},
        // Z 0 + 0.25 + 2.
        WorkSystemRun{"G43AddsTheToolLengthToZ", "G55\r\nG43 H1 G0 Z0\r\n", {0}, 0, 2250},
        // The same when the system is selected under the tool length.
        WorkSystemRun{"ASystemSelectedUnderAToolLengthKeepsIt", "G43 H1\r\nG55\r\nG0 Z0\r\n", {0}, 0, 2250},
        // X 1 + 2 + 0.5, then 1 + 0 + 0.5.
        WorkSystemRun{"BackToG54", "G55\r\nG0 X1\r\nG54\r\nG0 X1\r\n", {0, 3500, 1500}, 0, 0},
        // (0.0625 + 0.5) x 1000 = 562.5 steps: 562.
        WorkSystemRun{"AHalfStepRoundsToEven", "G57\r\nG0 X0\r\n", {0, 562}, 0, 0},
        // G53: machine coordinates, whatever system is active.
        WorkSystemRun{"G53GoesToMachineCoordinates", "G55\r\nG0 X1\r\nG53 G0 X0\r\n", {0, 3500, 0}, 0, 0}),
    CaseName{});

// On screen: a sum typed into the window and OK clicked are stored (after
// the Reset, the store's last step) and the keyboard goes back to the main
// window.
TEST_F(OffsetsWindow, OkOnScreenStoresTheTypedSumAndHandsTheKeyboardBackToTheMainWindow) {
    TControl_Unit& c = StartConnected();
    LayOutMainWindow(c);
    c.Show();
    QLineEdit* length = View(Offsets->Length(1));
    ASSERT_TRUE(PumpUntil([&] { return length->isVisible(); }));
    View(*Offsets)->activateWindow();  // the operator works in the offsets window
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == View(*Offsets); }));
    length->clear();
    QTest::keyClicks(length, "2+3");
    ASSERT_EQ(Offsets->Length(1).Text(), "2+3");
    QTest::mouseClick(View(Offsets->BitBtn1), Qt::LeftButton);

    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(length->text(), "5");
    EXPECT_DOUBLE_EQ(FileModel().GeneralParams.ToolLength[1], 5);
    EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == View(c); }));
}

// Offsets typed into the window whose steps leave the controller's 32-bit
// range (1000 steps per mm here), alone or as a work offset plus the
// fixture offset: the store refuses them with the edit named, and stores
// nothing; the next G56 move goes where the stored offsets say.
struct OffsetBeyondTheAxis {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;  // edit name, text
    const char* message;
    const char* lastShown;  // the last typed edit's text after the store: normalised
};
void PrintTo(const OffsetBeyondTheAxis& k, std::ostream* out) { *out << k.name; }

class OffsetsBeyondTheAxisRange : public OffsetsWindow, public ::testing::WithParamInterface<OffsetBeyondTheAxis> {
protected:
    static TEdit& EditNamed(const std::string& name) {
        for (const OffsetsEditBinding& b : Offsets->Bindings())
            if (b.edit->Name() == name) return *b.edit;
        throw std::logic_error("no offsets edit " + name);
    }
    // The fixture and work offsets and the tool lengths of the model, in mm.
    static std::vector<double> StoredOffsets(const TParameters& p) {
        std::vector<double> mm;
        for (const auto& row : p.GeneralParams.OffsetTable) mm.insert(mm.end(), std::begin(row), std::end(row));
        mm.insert(mm.end(), std::begin(p.GeneralParams.ToolLength), std::end(p.GeneralParams.ToolLength));
        return mm;
    }
};

TEST_P(OffsetsBeyondTheAxisRange, AreRefusedByTheStoreAndNothingIsStored) {
    TControl_Unit& c = StartConnected();
    const std::string fileBefore = dir.Read("Tavrel_Parameters.ini");
    const TParameters modelBefore = c.Params;
    const uint64_t resets = c.Run.ResetCount();
    int32_t offsetsBefore[4];
    for (int n = 0; n < 4; ++n) offsetsBefore[n] = c.Axes[n].OffsetSteps;
    for (const auto& [edit, text] : GetParam().typed) EditNamed(edit).SetText(text);
    model.Log().Clear();
    Offsets->BitBtn1.Click();

    EXPECT_EQ(LastError(), GetParam().message);
    EXPECT_EQ(ChipHexes(), (std::vector<std::string>{kOn, kOff}));  // the bracket closed
    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), fileBefore);
    EXPECT_EQ(StoredOffsets(c.Params), StoredOffsets(modelBefore));
    EXPECT_EQ(c.Run.ResetCount(), resets);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(c.Axes[n].OffsetSteps, offsetsBefore[n]) << n;
    // The typed texts stay (normalised), for the operator to correct.
    EXPECT_EQ(EditNamed(GetParam().typed.back().first).Text(), GetParam().lastShown);

    Open(c, "G56 G00 X1 Y2 Z3\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(3));
    EXPECT_EQ(DistinctTargets(0), (std::vector<int32_t>{0, 1000}));
    EXPECT_EQ(DistinctTargets(1), (std::vector<int32_t>{0, 2000}));
    EXPECT_EQ(DistinctTargets(2), (std::vector<int32_t>{0, 3000}));
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetsBeyondTheAxisRange,
    ::testing::Values(
        OffsetBeyondTheAxis{"WorkOffset", {{"G56X", "3000000"}}, "G56X '3000000' is beyond the axis range",
                            "3000000"},
        OffsetBeyondTheAxis{"WorkOffsetAsASum", {{"G56X", "2000000+1000000"}},
                            "G56X '3000000' is beyond the axis range", "3000000"},
        OffsetBeyondTheAxis{"NegativeFixtureOffset", {{"CommY", "-2200000"}},
                            "CommY '-2200000' is beyond the axis range", "-2200000"},
        OffsetBeyondTheAxis{"ToolLength", {{"long2", "2500000"}}, "long2 '2500000' is beyond the axis range",
                            "2500000"},
        OffsetBeyondTheAxis{"WorkAndFixtureOffsetsTogether",
                            {{"G54X", "-1500000"}, {"G57X", "1500000"}, {"CommX", "1500000"}},
                            "G57X '1500000' with the fixture offset CommX '1500000' is beyond the axis range",
                            "1500000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
