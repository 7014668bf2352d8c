// Jogging without a port: targets and speed words of the jog buttons and
// menu items, the held-button and pendant-key repeat, the handwheel refusal,
// the start of a homing and its abandon in the first wait, and the labels.
#include "ConsoleFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using JogTest = ConsoleFixture;

// Each case writes its own X lines, sets the manual step and rapid override, presses one X button
// and names the target offset and speed word expected. In InchTenThousandths, a step of 100 is a
// hundredth of an inch, or 0.254 mm. At 1000 steps per mm that gives the expected 254, while the
// metric step of 1000 gives 1000 steps.
struct JogCase {
    const char* name;
    const char* axisLines;  // appended to [Axis_0]
    int32_t manualStep;
    int32_t rapidPercent;
    bool plusButton;
    int32_t targetAhead;  // steps from the work position
    int32_t speedWord;
};

// The fixture takes one JogCase per instance, and each instance starts its own console from a
// fresh parameter file.
class JogTargets : public ConsoleFixture, public ::testing::WithParamInterface<JogCase> {};

// Both clicks must land on Position + targetAhead, so the target is rebuilt from the present
// position each time. A build on the stale -7777, or on the first click's target, would fail one
// of the two checks.
TEST_P(JogTargets, AButtonTargetsOneStepFromThePresentPositionAtTheJogSpeed) {
    const JogCase& k = GetParam();
    WriteParameters({}, k.axisLines);
    TControl_Unit& c = Start();
    c.Jog.SetManualStep(k.manualStep);
    c.Overrides.SetRapid(k.rapidPercent);
    c.Axes[0].Position = 500;
    c.Axes[0].Target = -7777;  // a previous target is not built upon
    (k.plusButton ? c.BAxis_0_for : c.BAxis_0_rev).Click();
    EXPECT_EQ(c.Axes[0].Target, 500 + k.targetAhead);
    EXPECT_EQ(c.Axes[0].Speed, k.speedWord);
    // Pressed twice without the axis moving: still one step ahead.
    (k.plusButton ? c.BAxis_0_for : c.BAxis_0_rev).Click();
    EXPECT_EQ(c.Axes[0].Target, 500 + k.targetAhead);
}

// ContinuousWithRapidZeroStands differs from ContinuousFromRapidOverride only in the rapid
// override, yet expects no step at all. So the continuous jog's distance comes from the override
// and not from the manual step.
INSTANTIATE_TEST_SUITE_P(
    Cases, JogTargets,
    ::testing::Values(
        JogCase{"MetricPlus", "N_Pulses_unit=1000\r\n", 1000, 100, true, 1000, 600000},
        JogCase{"MetricMinus", "N_Pulses_unit=1000\r\n", 1000, 100, false, -1000, 600000},
        JogCase{"KeyDirReverses", "N_Pulses_unit=1000\r\nKey_dir=-1\r\n", 1000, 100, true, -1000, 600000},
        JogCase{"InchTenThousandths", "N_Pulses_unit=1000\r\nConvert=25.4\r\n", 100, 100, true, 254, 600000},
        JogCase{"ContinuousFromRapidOverride", "N_Pulses_unit=1000\r\n", 10000, 100, true, 4000, 600000},
        JogCase{"ContinuousWithRapidZeroStands", "N_Pulses_unit=1000\r\n", 10000, 0, true, 0, 600000},
        // Defaults: 2000 x 0.3 x 1440 needs 32 bits.
        JogCase{"DefaultSpeedWord", "", 1000, 100, true, 1440, 864000}),
    CaseName{});

// Axis n gets 100·(n+1) steps per unit, so every axis expects a different step: Z gets ±300. A jog
// that moves the wrong axis or uses another axis's scale shows up. The menu item's tag carries
// sign·(n+1), so tag -3 means Z minus. Targets are cleared between the button check and the menu
// check, so each check sees only its own jog.
TEST_F(JogTest, EveryButtonAndMenuItemJogsItsOwnAxisAndDirection) {
    WriteParameters();
    TControl_Unit& c = Start();
    for (TAxisState& a : c.Axes) a.Position = 0;
    for (int n = 0; n < 4; ++n) {
        c.Params.Axis[n].N_Pulses_unit = 100.0 * (n + 1);
        for (int sign : {+1, -1}) {
            for (TAxisState& a : c.Axes) a.Target = 0;
            c.JogButton(n, sign > 0)->Click();
            for (int m = 0; m < 4; ++m) EXPECT_EQ(c.Axes[m].Target, m == n ? sign * 100 * (n + 1) : 0) << n << sign;
            for (TAxisState& a : c.Axes) a.Target = 0;
            TComponent item("MovementItem");
            item.SetTag(sign * (n + 1));
            c.AxisMovement(item);
            for (int m = 0; m < 4; ++m) EXPECT_EQ(c.Axes[m].Target, m == n ? sign * 100 * (n + 1) : 0) << n << sign;
        }
    }
}

// The wheel's axis comes from input B from bit 6 up, so 1 << 6 selects Y. Y's target of 33 must
// survive the refused click, while X still jogs its default 1440. Once the wheel is off, Y jogs
// too.
TEST_F(JogTest, TheHandwheelAxisRefusesJogsAndOtherAxesStillJog) {
    WriteParameters();
    TControl_Unit& c = Start();
    for (TAxisState& a : c.Axes) a.Position = 0;
    c.Handwheel.SwitchOn();
    c.Session.StoreInputB(1 << 6);  // wheel on Y
    c.Axes[1].Target = 33;
    c.BAxis_1_for.Click();
    EXPECT_EQ(c.Edit1.Text(), "Wheel active in that axis");
    EXPECT_EQ(c.Axes[1].Target, 33);
    c.BAxis_0_for.Click();
    EXPECT_EQ(c.Axes[0].Target, 1440);
    c.Handwheel.SwitchOff();
    c.BAxis_1_for.Click();
    EXPECT_EQ(c.Axes[1].Target, 1440);
}

// One keyboard tick's refresh; returns the X target it left (Position moves
// between ticks so that every repeat is seen).
int32_t TickAndTarget(TControl_Unit& c, int32_t position) {
    c.Axes[0].Position = position;
    c.Axes[0].Target = position;
    c.UpdatePositionDisplay();
    return c.Axes[0].Target - position;
}

// The three release paths run one after the other on the same console. Each must bring JogHeld
// back to 0 so that the next press starts clean. JogHeld is -1 for the minus button, and every
// tick then adds -1440 whatever the position.
TEST_F(JogTest, AHeldButtonRepeatsOnEveryTickUntilReleasedOrLeft) {
    WriteParameters();
    TControl_Unit& c = Start();
    enum Release { Up, LeaveButton, MoveOverWindow };
    for (Release release : {Up, LeaveButton, MoveOverWindow}) {
        c.BAxis_0_rev.MouseDown(TMouseButton::Left);
        EXPECT_EQ(c.Axes[0].JogHeld, -1);
        for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(TickAndTarget(c, 100 * tick), -1440) << release << tick;
        if (release == Up) c.BAxis_0_rev.MouseUp(TMouseButton::Left);
        if (release == LeaveButton) c.BAxis_0_rev.MouseLeave();
        if (release == MoveOverWindow) c.MouseMove();
        EXPECT_EQ(c.Axes[0].JogHeld, 0);
        EXPECT_EQ(TickAndTarget(c, 1000), 0) << release;
    }
    // Another axis's release leaves a held button alone.
    c.BAxis_0_for.MouseDown(TMouseButton::Left);
    // X's plus button is still held here, so the tick must add +1440 despite Y's release.
    c.BAxis_1_for.MouseUp(TMouseButton::Left);
    EXPECT_EQ(TickAndTarget(c, 0), 1440);
    // A program move in progress holds the repeat.
    c.Run.Change(RunEvent::MoveGoes);
    EXPECT_EQ(TickAndTarget(c, 0), 0);
    c.Run.Change(RunEvent::MoveStops);
    // "Home" ticked: a held button repeats nothing (homing starts from a click).
    c.Home_Act.SetChecked(true);
    EXPECT_EQ(TickAndTarget(c, 0), 0);
    EXPECT_EQ(c.Jog.HomingAxis(), -1);
}

// keyPort selects the byte read for keys: 8 reads input A and 12 reads input C, and other ports
// read none. In ForOnPort8, input A is 20|3 = 23. Masking bits 0-1 leaves 20, which equals
// Key_Code_For, so each tick adds +1440. In RevOnPort12, input C is 25, which masks to 24 and
// gives -1440.
struct KeyCase {
    const char* name;
    int32_t keyPort;
    int32_t inputA, inputC;
    int32_t keyCodeFor, keyCodeRev;
    bool moveActive;
    int32_t expectedAhead;  // per tick
};

class PendantKeyRepeat : public ConsoleFixture, public ::testing::WithParamInterface<KeyCase> {};

// MoveGoes and MoveStops set whether a move is active, and an active move must hold the key repeat
// at 0.
TEST_P(PendantKeyRepeat, AHeldKeyJogsOnEveryTick) {
    const KeyCase& k = GetParam();
    WriteParameters();
    TControl_Unit& c = Start();
    c.Params.GeneralParams.KeyPort = k.keyPort;
    c.Params.Axis[0].Key_Code_For = k.keyCodeFor;
    c.Params.Axis[0].Key_Code_Rev = k.keyCodeRev;
    c.Session.StoreInputA(k.inputA);
    c.Session.StoreInputC(k.inputC);
    c.Run.Change(k.moveActive ? RunEvent::MoveGoes : RunEvent::MoveStops);
    for (int tick = 0; tick < 3; ++tick) EXPECT_EQ(TickAndTarget(c, 50 * tick), k.expectedAhead) << tick;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PendantKeyRepeat,
    ::testing::Values(
        // Bits 0-1 (the wheel multiplier) do not belong to the key code.
        KeyCase{"ForOnPort8", 8, 20 | 3, 0xFF, 20, 24, false, 1440},
        KeyCase{"RevOnPort12", 12, 0xFF, 24 | 1, 20, 24, false, -1440},
        KeyCase{"OtherPortReadsNoKey", 9, 20, 20, 20, 24, false, 0},
        KeyCase{"MoveActiveHolds", 8, 20, 0xFF, 20, 24, true, 0},
        KeyCase{"NoKeyPressed", 8, 252, 0xFF, 20, 24, false, 0},
        // 0 is what a failed read gives; an unset key code must not match it.
        KeyCase{"ZeroByteIsNoKeyForUnsetCode", 8, 0, 0xFF, 0, 24, false, 0},
        KeyCase{"OtherPortIsNoKeyForUnsetCode", 0, 0, 0, 24, 0, false, 0}),
    CaseName{});

// A running program with Display_Pos unticked skips both the repeat and the label writes. Ticking
// it brings both back. The position of 1440 then shows as 1.000 at the default scale.
TEST_F(JogTest, NoRepeatAndNoLabelsWhileAProgramRunsWithDisplayPosUnticked) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Run.Change(RunEvent::ProgramStarts);
    c.Display_Pos.SetChecked(false);
    c.BAxis_0_for.MouseDown(TMouseButton::Left);
    c.Axes[0].WorkLabel->SetCaption("old");
    EXPECT_EQ(TickAndTarget(c, 1440), 0);
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "old");
    c.Display_Pos.SetChecked(true);
    EXPECT_EQ(TickAndTarget(c, 1440), 1440);
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "1.000");
}

// Z's target stays 5 through a button click and a wheel-selected click. The wheel message does not
// appear, so the homing refusal is reached before the wheel's.
TEST_F(JogTest, AnAxisThatHomesTakesNoJogRequests) {
    WriteParameters();
    TControl_Unit& c = Start();
    for (TAxisState& a : c.Axes) a.Position = 0;
    c.Jog.HomeSequenceBegins(2);
    c.Axes[2].Target = 5;
    c.BAxis_2_for.Click();
    c.Handwheel.SwitchOn();
    c.Session.StoreInputB(2 << 6);
    c.BAxis_2_rev.Click();
    EXPECT_EQ(c.Axes[2].Target, 5);
    EXPECT_NE(c.Edit1.Text(), "Wheel active in that axis");
    c.Handwheel.SwitchOff();
    // Another axis with "Home" ticked while Z is the homing axis: a step jog.
    c.Jog.HomingBegins(2);
    c.Home_Act.SetChecked(true);
    c.BAxis_0_for.Click();
    EXPECT_EQ(c.Axes[0].Target, 1440);
}

struct AbandonCase {
    const char* name;
    bool byReset;
};

// Each case ends the homing started by the click in its first wait, either by unticking Home or by
// a Reset.
class HomingFirstWait : public ConsoleFixture, public ::testing::WithParamInterface<AbandonCase> {};

// Timer_Update is disabled first, so the test can see the abandon enable it again. The click
// starts Y's homing sequence, and its first wait runs the scripted action with the approach target
// already set. After the click returns, the target is back at the present 300, no axis is homing,
// Y is not homed and its backlash is no longer suppressed.
TEST_P(HomingFirstWait, AbandonInTheFirstWaitLeavesNoFarTarget) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Axes[1].Position = 300;
    c.Timer_Update.SetEnabled(false);
    c.Home_Act.SetChecked(true);
    bool sequenceRunning = false;
    DuringNextWait([&] {
        sequenceRunning = c.Jog.HomeSequenceRunning(1);
        EXPECT_EQ(c.Axes[1].Target, -10000000);  // the approach target, set by the jog
        EXPECT_EQ(c.Axes[1].Speed, 864000);
        if (GetParam().byReset) c.ResetMachine();
        else c.Home_Act.SetChecked(false);
    });
    c.BAxis_1_rev.Click();
    EXPECT_TRUE(sequenceRunning);
    EXPECT_FALSE(c.Jog.HomeSequenceRunning(1));
    EXPECT_EQ(c.Axes[1].Target, 300);
    EXPECT_FALSE(c.Axes[1].Homed);
    EXPECT_EQ(c.Jog.HomingAxis(), -1);
    EXPECT_TRUE(c.Timer_Update.Enabled());
    EXPECT_FALSE(c.Jog.BacklashSuppressed(1));
}

INSTANTIATE_TEST_SUITE_P(Ways, HomingFirstWait,
                         ::testing::Values(AbandonCase{"Untick", false}, AbandonCase{"Reset", true}),
                         CaseName{});

// The backlash in force reaches the exchange only through MachineCycle, so each change is followed
// by one cycle. During homing, 0 is sent while the model keeps 7. After HomingEnds, the next cycle
// sends 7 again.
TEST_F(JogTest, TheSuppressedBacklashReachesTheExchangeAndLeavesTheModel) {
    WriteParameters({}, "Backlash=7\r\n");
    TControl_Unit& c = Start();
    c.Axes[0].Position = 100;
    c.Axes[0].Target = 500;  // moving plus
    c.Jog.HomingBegins(0);
    c.MachineCycle();
    EXPECT_EQ(c.Jog.BacklashInForce(0), 0);
    EXPECT_EQ(c.Params.Axis[0].Backlash, 7);
    c.Jog.HomingEnds(0);
    c.MachineCycle();
    EXPECT_EQ(c.Jog.BacklashInForce(0), 7);
}

// The test sets the work, offset and machine step counts directly, along with the block's target
// in mm when a program is running. It expects the three captions in program units.
struct LabelCase {
    const char* name;
    const char* axisLines;
    const char* general;
    int32_t position, offset, machine;
    bool running;
    double blockTargetMm;
    const char* work;
    const char* error;
    const char* machineText;
};

class PositionLabels : public ConsoleFixture, public ::testing::WithParamInterface<LabelCase> {};

// At 1000 steps per mm in FollowingError, the work caption is 2000 → 2.000 and the machine caption
// is 3100 → 3.100. The error is 3100 − (2000 + 1000) = 100 steps, shown as .100. While running,
// the error caption shows what is left to go instead: 5.5 − 2.000 = 3.500.
TEST_P(PositionLabels, EveryTickShowsWorkErrorAndMachineInProgramUnits) {
    const LabelCase& k = GetParam();
    WriteParameters(k.general, k.axisLines);
    TControl_Unit& c = Start();
    c.Axes[0].Position = k.position;
    c.Axes[0].OffsetSteps = k.offset;
    c.Axes[0].MachinePosition = k.machine;
    c.Run.Change(k.running ? RunEvent::ProgramStarts : RunEvent::ProgramEnds);
    VRunMDI->BlockTarget[0] = k.blockTargetMm;
    c.UpdatePositionDisplay();
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), k.work);
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), k.error);
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), k.machineText);
}

// The captions drop a leading zero, so 500 steps show as .500. In RoundsToMask, 123456 at 10000
// steps per mm is 12.3456, rounded to 12.346. In Inch, 12700 steps is 12.7 mm, or 0.5 inch, shown
// with Decimal_Places=4 as .5000.
INSTANTIATE_TEST_SUITE_P(
    Units, PositionLabels,
    ::testing::Values(
        LabelCase{"HalfMm", "N_Pulses_unit=1000\r\n", "", 500, 0, 500, false, 0, ".500", ".000", ".500"},
        LabelCase{"NegativeQuarter", "N_Pulses_unit=1000\r\n", "", -250, 0, -250, false, 0, "-.250", ".000", "-.250"},
        LabelCase{"RoundsToMask", "N_Pulses_unit=10000\r\n", "", 123456, 0, 123456, false, 0, "12.346", ".000",
                  "12.346"},
        LabelCase{"FollowingError", "N_Pulses_unit=1000\r\n", "", 2000, 1000, 3100, false, 0, "2.000", ".100",
                  "3.100"},
        LabelCase{"ToGoWhileRunning", "N_Pulses_unit=1000\r\n", "", 2000, 1000, 3100, true, 5.5, "2.000", "3.500",
                  "3.100"},
        LabelCase{"Inch", "N_Pulses_unit=1000\r\nConvert=25.4\r\n", "Decimal_Places=4\r\n", 12700, 0, 12700, false,
                  0, ".5000", ".0000", ".5000"}),
    CaseName{});

}  // namespace
