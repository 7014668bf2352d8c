// Work-system selection, the touch latch and the probing wait, without a port.
#include "ConsoleFixture.h"

namespace {

class WorkOffsetsTest : public ConsoleFixture {
protected:
    // Every axis is set to 1000 steps per unit with Convert 1, so one unit of offset equals 1000
    // steps.
    TControl_Unit& StartConsole() {
        WriteParameters();
        TControl_Unit& c = Start();
        for (int n = 0; n < 4; ++n) {
            c.Params.Axis[n].N_Pulses_unit = 1000;
            c.Params.Axis[n].Convert = 1;
        }
        return c;
    }
    // Row 0 is the fixture offset and the later rows are the work systems used below (1 G54, 2
    // G55, 3 G56, 5 G58). Axis n sits in column n + 1.
    static double& Offset(TControl_Unit& c, int row, int axis) {
        return c.Params.GeneralParams.OffsetTable[row][axis + 1];
    }
};

// G54 gives (2 + 10) × 1000 = 12000 steps. With the position at 5000 the machine sum is 17000. G55
// gives (2 + 0) × 1000 = 2000, so the position becomes 15000 and the sum is kept. Only box 1, G55,
// ends checked and enabled.
TEST_F(WorkOffsetsTest, SwitchingSystemsShiftsTheWorkPositionWhileTheMachineStays) {
    TControl_Unit& c = StartConsole();
    Offset(c, 0, 0) = 2;   // fixture X
    Offset(c, 1, 0) = 10;  // G54 X
    Offset(c, 2, 0) = 0;   // G55 X
    c.SelectG54();
    EXPECT_EQ(c.Axes[0].OffsetSteps, 12000);
    c.Axes[0].Position = 5000;
    const int32_t machine = c.Axes[0].Position + c.Axes[0].OffsetSteps;
    c.SelectG55();
    EXPECT_EQ(c.Axes[0].OffsetSteps, 2000);
    EXPECT_EQ(c.Axes[0].Position, 15000);  // 10 mm up
    EXPECT_EQ(c.Axes[0].Position + c.Axes[0].OffsetSteps, machine);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Offsets->WorkSystemBox(i)->Checked(), i == 1) << i;
        EXPECT_EQ(Offsets->WorkSystemBox(i)->Enabled(), i == 1) << i;
    }
}

TEST_F(WorkOffsetsTest, ZTakesTheToolLengthAndHalvesRoundToEven) {
    TControl_Unit& c = StartConsole();
    c.Tool.SetLengthOffset(25);
    Offset(c, 3, 2) = -1.5;
    c.Params.Axis[1].N_Pulses_unit = c.Params.Axis[3].N_Pulses_unit = 1;
    Offset(c, 3, 1) = 2.5;  // steps -> 2
    Offset(c, 3, 3) = 3.5;  // steps -> 4
    c.SelectG56();
    EXPECT_EQ(c.Axes[2].OffsetSteps, 23500);
    EXPECT_EQ(c.Axes[1].OffsetSteps, 2);
    EXPECT_EQ(c.Axes[3].OffsetSteps, 4);
}

// Present axes get Target set to Position. Absent axis 3 keeps Target 900, but its offset becomes
// 1000 and its position drops by 1000, which keeps the machine sum. Selecting G58 again changes
// nothing.
TEST_F(WorkOffsetsTest, OnlyPresentAxesStandStillAtTheirPositionsButEveryAxisShifts) {
    TControl_Unit& c = StartConsole();
    c.Axes[3].Present = false;
    for (TAxisState& a : c.Axes) {
        a.Position = 100;
        a.Target = 900;
    }
    const int32_t machineA = c.Axes[3].Position + c.Axes[3].OffsetSteps;
    Offset(c, 0, 3) = 0;
    Offset(c, 5, 3) = 1;
    c.SelectG58();
    EXPECT_EQ(c.Axes[0].Target, c.Axes[0].Position);
    EXPECT_EQ(c.Axes[3].OffsetSteps, 1000);
    EXPECT_EQ(c.Axes[3].Position, machineA - 1000);
    EXPECT_EQ(c.Axes[3].Target, 900);
    c.SelectG58();  // again: nothing moves
    EXPECT_EQ(c.Axes[3].Position, machineA - 1000);
}

// The touch point is Position / (N_Pulses_unit × Convert), rounded to four decimals. For example,
// 25400 / 25400 gives 1.0, and -15 / 100000 = -0.00015 gives -0.0002. Target is set to Position,
// and absent axis 1 keeps its latched 7.
TEST_F(WorkOffsetsTest, TheTouchPointIsTheWorkPositionInProgramUnitsToFourDecimals) {
    struct Case {
        int32_t steps;
        double pulses, convert, touch;
    } cases[] = {{1234, 1000, 1, 1.234}, {12345, 3, 1, 4115.0}, {25400, 1000, 25.4, 1.0}, {-15, 100000, 1, -0.0002}};
    TControl_Unit& c = StartConsole();
    c.Axes[1].Present = false;
    c.Touch.LatchPoint(1, 7);
    for (const Case& k : cases) {
        c.Params.Axis[0].N_Pulses_unit = k.pulses;
        c.Params.Axis[0].Convert = k.convert;
        c.Axes[0].Position = k.steps;
        c.Axes[0].Target = 0;
        c.LatchTouchPoint();
        EXPECT_EQ(c.Touch.Point(0), k.touch) << k.steps;
        EXPECT_EQ(c.Axes[0].Target, k.steps);
    }
    EXPECT_EQ(c.Touch.Point(1), 7);
}

TEST_F(WorkOffsetsTest, TheProbingWaitEndsOnTheProbeInputAndLatchesThePoint) {
    TControl_Unit& c = StartConsole();
    c.Axes[0].Position = 1500;
    c.Service.Grant();
    // Input B value 0x10, stored during the wait, is taken as the probe touch.
    DuringNextWait([&] { c.Session.StoreInputB(0x10); });
    c.WaitForProbeTouch();
    EXPECT_TRUE(c.Touch.Touched());
    EXPECT_TRUE(c.Run.ProbingWaited());  // only the move's end clears it
    // 1500 steps / 1000 gives 1.5. Afterwards service permission is withdrawn and the update timer
    // runs.
    EXPECT_EQ(c.Touch.Point(0), 1.5);
    EXPECT_EQ(c.Axes[0].Target, 1500);
    EXPECT_FALSE(c.Service.Permitted());
    EXPECT_TRUE(c.Timer_Update.Enabled());
}

// A reset during the first pause ends the wait with no touch, clears ProbingWaited, leaves Target
// untouched and keeps the update timer enabled.
TEST_F(WorkOffsetsTest, AResetDuringTheFirstPauseEndsTheProbingWaitWithoutATouch) {
    TControl_Unit& c = StartConsole();
    c.Axes[0].Position = 1500;
    c.Axes[0].Target = 4000;  // the probing move's target, stopped by the Reset
    DuringNextWait([&] {
        c.ResetMachine();
        c.Axes[0].Target = 4000;  // marks that nothing after the Reset touches it
    });
    c.WaitForProbeTouch();
    EXPECT_FALSE(c.Touch.Touched());
    EXPECT_FALSE(c.Run.ProbingWaited());
    EXPECT_EQ(c.Axes[0].Target, 4000);
    EXPECT_TRUE(c.Timer_Update.Enabled());
}

}  // namespace
