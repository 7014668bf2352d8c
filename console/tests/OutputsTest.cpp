// The output switches, the spindle interlocks, the spindle speed and the
// lubrication timers, without a port: every operation only changes the
// output byte and the status line.
#include <functional>

#include "ConsoleFixture.h"
#include "ErrorBoundary.h"
#include "NamedCases.h"
#include "RunMDI.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using OutputsTest = ConsoleFixture;

// One case for the parameterized test below: operate acts on a started console whose output byte
// was first set to before; after is the whole byte expected afterwards, and message is the
// expected status line.
struct SwitchCase {
    const char* name;
    std::function<void(TControl_Unit&)> operate;
    uint8_t before;
    uint8_t after;
    // Edit1 is set to "before" ahead of each operation, so a case expecting "before" proves the
    // operation left the status line untouched.
    const char* message;  // "before" when the switch writes none
};

class OutputSwitches : public ConsoleFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OutputSwitches, ChangeOnlyTheirBitsAndWriteTheirMessage) {
    WriteParameters();
    TControl_Unit& c = Start();
    // The starting byte sets the operated bit opposite to its target: 0x01 for switches that set a
    // bit and 0xFF for those that clear one. Each case therefore shows the bit changed and every
    // other bit kept its value.
    c.Outputs.SetByte(GetParam().before);
    c.Edit1.SetText("before");
    GetParam().operate(c);
    // The whole byte is compared, not one bit. For example, Relay7Off takes 0xFF to 0xBF, which
    // clears only 0x40, and CoolantButtonOn takes 0x01 to 0x05, which adds only 0x04.
    EXPECT_EQ(c.Outputs.Byte(), GetParam().after);
    EXPECT_EQ(c.Edit1.Text(), GetParam().message);
}

// The stop button clears both direction bits in one click: 0xFF becomes 0xE7, which drops 0x08 and
// 0x10. Forward and reverse each set one of them, 0x08 and 0x10.
INSTANTIATE_TEST_SUITE_P(
    ButtonsAndHandlers, OutputSwitches,
    ::testing::Values(
        SwitchCase{"CoolantButtonOn", [](TControl_Unit& c) { c.F4_Button.Click(); }, 0x01, 0x05, "Coolant ON"},
        SwitchCase{"CoolantButtonOff", [](TControl_Unit& c) { c.F3_Button.Click(); }, 0xFF, 0xFB, "before"},
        SwitchCase{"SpindleButtonForward", [](TControl_Unit& c) { c.F2_button.Click(); }, 0x01, 0x09,
                   "Spindle FORDWARD"},
        SwitchCase{"SpindleButtonStop", [](TControl_Unit& c) { c.F1_button.Click(); }, 0xFF, 0xE7,
                   "Spindle STOP......"},
        SwitchCase{"SpindleReverse", [](TControl_Unit& c) { c.SpindleReverse(); }, 0x01, 0x11, "Spindle REVERSE"},
        SwitchCase{"Output6On", [](TControl_Unit& c) { c.Output6On(); }, 0x01, 0x21, "before"},
        SwitchCase{"Output6Off", [](TControl_Unit& c) { c.Output6Off(); }, 0xFF, 0xDF, "before"},
        SwitchCase{"Relay7On", [](TControl_Unit& c) { c.Relay7On(); }, 0x01, 0x41, "Relay 7 ON"},
        SwitchCase{"Relay7Off", [](TControl_Unit& c) { c.Relay7Off(); }, 0xFF, 0xBF, "Relay 7 OFF"},
        SwitchCase{"Relay8On", [](TControl_Unit& c) { c.Relay8On(); }, 0x01, 0x81, "Relay 8 ON"},
        SwitchCase{"Relay8Off", [](TControl_Unit& c) { c.Relay8Off(); }, 0xFF, 0x7F, "Relay 8 OFF"}),
    CaseName{});

TEST_F(OutputsTest, ChangingTheSpindleDirectionSwapsTheBitsInOneCall) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.SpindleForward();
    // The mask 0x18 covers both direction bits. After reverse it must read 0x10, not 0x18, so
    // forward was cleared by the same call.
    EXPECT_EQ(c.Outputs.Byte() & 0x18, 0x08);
    c.SpindleReverse();
    EXPECT_EQ(c.Outputs.Byte() & 0x18, 0x10);
    EXPECT_TRUE(c.Outputs.SpindleOn());
    EXPECT_EQ(c.Edit1.Text(), "Spindle REVERSE");
    c.SpindleStop();
    EXPECT_EQ(c.Outputs.Byte() & 0x18, 0);
    EXPECT_FALSE(c.Outputs.SpindleOn());
}

// doorOpen and toolUnclamped choose which conditions are raised before a start. message is the
// status line expected after the start is refused.
struct InterlockCase {
    const char* name;
    bool doorOpen;
    bool toolUnclamped;
    const char* message;
};

class SpindleInterlocks : public ConsoleFixture, public ::testing::WithParamInterface<InterlockCase> {};

TEST_P(SpindleInterlocks, RefuseBothDirectionsAndChangeNothing) {
    WriteParameters();
    TControl_Unit& c = Start();
    // Both starts are tried through member pointers. Before each one the byte is reset and the
    // conditions are noted again, so the second try does not rely on state left by the first.
    for (auto start : {&TControl_Unit::SpindleForward, &TControl_Unit::SpindleReverse}) {
        // 0x21 has neither direction bit (0x18) set, so any start that got through would change
        // the byte.
        c.Outputs.SetByte(0x21);
        if (GetParam().doorOpen) c.Pendant.NoteDoorOpen();
        if (GetParam().toolUnclamped) c.Tool.NoteUnclamped();
        (c.*start)();
        EXPECT_EQ(c.Outputs.Byte(), 0x21);
        EXPECT_FALSE(c.Outputs.SpindleOn());
        EXPECT_EQ(c.Edit1.Text(), GetParam().message);
    }
}

// With both, the tool message is the one left: each check writes its own.
INSTANTIATE_TEST_SUITE_P(Interlocks, SpindleInterlocks,
                         ::testing::Values(InterlockCase{"Door", true, false, "Door Open, SPL ON forbiden"},
                                           InterlockCase{"Tool", false, true, "Tool Unclamped, SPL ON forbiden"},
                                           InterlockCase{"Both", true, true, "Tool Unclamped, SPL ON forbiden"}),
                         CaseName{});

// Values traced by the test with a maximum of 1000. From 0, Button16 leaves "0" and Button15 gives
// "100". From 100, Button16 gives "105". From 990, Button16 stops at 1000. From 104, Button15
// gives 100.
TEST_F(OutputsTest, SpeedButtonsStepFromZeroAndStayWithinTheirLimits) {
    WriteParameters("Max_Spindle_Speed=1000\r\n");
    TControl_Unit& c = Start();
    EXPECT_EQ(c.TSpindle.Text(), "500");  // the design text; the speed itself starts at 0
    c.Button16.Click();
    EXPECT_EQ(c.TSpindle.Text(), "0");
    c.Button15.Click();
    EXPECT_EQ(c.TSpindle.Text(), "100");
    c.Button16.Click();
    EXPECT_EQ(c.TSpindle.Text(), "105");
    c.Outputs.StepSpindleSpeed(990);
    c.Button16.Click();
    EXPECT_EQ(c.Outputs.SpindleSpeed(), 1000);
    EXPECT_EQ(c.TSpindle.Text(), "1000");
    c.Outputs.StepSpindleSpeed(104);
    c.Button15.Click();
    EXPECT_EQ(c.Outputs.SpindleSpeed(), 100);
    EXPECT_FALSE(c.Outputs.SpindleSpeedOwed());  // stepping sends nothing
}

// typed goes into TSpindle. speed is the stored value. byte is that speed scaled to 0..255 against
// Max_Spindle_Speed. shown is the field's text afterwards.
struct SpeedCase {
    const char* name;
    const char* typed;
    double speed;
    uint8_t byte;
    const char* shown;
};

class SetSpindleSpeed : public ConsoleFixture, public ::testing::WithParamInterface<SpeedCase> {};

// With a maximum of 18000, a typed 100.5 gives 100.5*255/18000 = 1.42, stored as byte 1. Values
// above the maximum or below zero are clamped, and the field is rewritten to the clamped value.
TEST_P(SetSpindleSpeed, TakesTheTypedSpeedLimitedToTheByteRange) {
    WriteParameters("Max_Spindle_Speed=18000\r\n");
    TControl_Unit& c = Start();
    c.TSpindle.SetText(GetParam().typed);
    c.SPL_set.Click();
    EXPECT_EQ(c.Outputs.SpindleSpeed(), GetParam().speed);
    EXPECT_EQ(c.Outputs.SpindleSpeedByte(), GetParam().byte);
    // Unlike the step buttons, SPL_set leaves the new speed owed to the machine.
    EXPECT_TRUE(c.Outputs.SpindleSpeedOwed());
    EXPECT_EQ(c.TSpindle.Text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SetSpindleSpeed,
    ::testing::Values(SpeedCase{"HalfOfTheMaximumRoundsToEven", "9000", 9000, 128, "9000"},  // 127.5 to the even 128
                      SpeedCase{"TheMaximum", "18000", 18000, 255, "18000"}, SpeedCase{"Zero", "0", 0, 0, "0"},
                      SpeedCase{"AFraction", "100.5", 100.5, 1, "100.5"},
                      SpeedCase{"AboveTheMaximum", "18001", 18000, 255, "18000"},
                      SpeedCase{"FarAboveTheMaximum", "250000", 18000, 255, "18000"},
                      SpeedCase{"Negative", "-500", 0, 0, "0"}),
    CaseName{});

struct BadSpeedCase {
    const char* name;
    int32_t maxSpeed;  // put into the model after start; -1 keeps the file's
    const char* typed;
    const char* error;
};

class SetSpindleSpeedRefused : public ConsoleFixture, public ::testing::WithParamInterface<BadSpeedCase> {};

TEST_P(SetSpindleSpeedRefused, ShowsTheErrorAndChangesNothing) {
    WriteParameters();
    TControl_Unit& c = Start();
    // The file and the windows refuse a maximum of 0; the model can still hold one.
    if (GetParam().maxSpeed >= 0) c.Params.GeneralParams.Max_Spindle_Speed = GetParam().maxSpeed;
    // A known speed and byte are set with nothing owed, so a refusal that touched any of the three
    // would show.
    c.Outputs.TakeSpindleSpeed(700, 9);
    c.Outputs.SpindleSpeedSent();
    c.TSpindle.SetText(GetParam().typed);
    // Clearing first means only the click's dialog is counted. ASSERT stops the test before
    // shown[0] is read if no dialog came.
    dialogs.shown.clear();
    c.SPL_set.Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, GetParam().error);
    EXPECT_EQ(c.Outputs.SpindleSpeed(), 700);
    EXPECT_EQ(c.Outputs.SpindleSpeedByte(), 9);
    EXPECT_FALSE(c.Outputs.SpindleSpeedOwed());
    EXPECT_EQ(c.TSpindle.Text(), GetParam().typed);
}

// With a maximum of 0, even a typed "0" gets the division message, and all three cases leave the
// typed text in the field.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SetSpindleSpeedRefused,
    ::testing::Values(BadSpeedCase{"NotANumber", -1, "12a", "'12a' is not a valid floating point value"},
                      BadSpeedCase{"NoMaximumSpeed", 0, "500", "Floating point division by zero"},
                      BadSpeedCase{"NoMaximumSpeedAndZeroTyped", 0, "0", "Floating point division by zero"}),
    CaseName{});

TEST_F(OutputsTest, LubricationPulsesForItsTimeOnceEveryInterval) {
    WriteParameters("Time_between_lub=2\r\nLubrication_Time=300\r\n");
    TControl_Unit& c = Start();
    // Time_between_lub=2 becomes a 2000 ms interval; Lubrication_Time=300 is used as 300 ms.
    EXPECT_EQ(c.Timer_between_lub.Interval(), 2000);
    EXPECT_EQ(c.Timer_lub.Interval(), 300);
    EXPECT_FALSE(c.Timer_between_lub.Enabled());
    c.Timer_between_lub.SetEnabled(true);  // as Connect does
    const long long start = timers.NowMs();
    for (int round = 1; round <= 2; ++round) {
        // Each round moves the clock to one millisecond before the next multiple of 2000 from
        // start: start+1999, then start+3999. The bit must still be clear there, set at the exact
        // interval, still set 299 ms later, and clear at 300 ms with Timer_lub stopped.
        timers.AdvanceMs(start + 2000 * round - 1 - timers.NowMs());
        EXPECT_EQ(c.Outputs.Byte() & 0x02, 0) << round;
        timers.AdvanceMs(1);
        EXPECT_EQ(c.Outputs.Byte() & 0x02, 0x02) << round;
        timers.AdvanceMs(299);
        EXPECT_EQ(c.Outputs.Byte() & 0x02, 0x02) << round;
        timers.AdvanceMs(1);
        EXPECT_EQ(c.Outputs.Byte() & 0x02, 0) << round;
        EXPECT_FALSE(c.Timer_lub.Enabled());
    }
    // Disconnecting stops the interval timer, so 5000 ms, two and a half intervals, never raise
    // bit 0x02 again.
    c.DisconnectMachine();
    EXPECT_FALSE(c.Timer_between_lub.Enabled());
    timers.AdvanceMs(5000);
    EXPECT_EQ(c.Outputs.Byte() & 0x02, 0);
}

}  // namespace
