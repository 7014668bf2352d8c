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

#include <string>
#include <vector>

#include "MainWindowLayout.h"
#include "NamedCases.h"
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
    const uint64_t resets = c.ResetCount;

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
    EXPECT_EQ(c.ResetCount, resets);
}

// G92 copies the X word into the value edit, measures and stores; inside the
// run no Reset follows, and the next move already uses the new offset.
TEST_F(OffsetsWindow, G92InsideARunStoresTheOffsetWithoutAResetAndTheNextMoveUsesIt) {
    TControl_Unit& c = StartConnected();
    Open(c, "G00 X10\r\nG92 X25\r\nG00 X30\r\n");
    const uint64_t resets = c.ResetCount;
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.ResetCount, resets + 1);  // RUN's own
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
    const uint64_t resets = c.ResetCount;
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(c.ResetCount, resets + 1);  // RUN's own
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

}  // namespace
