// The tool clamp and release with their waits and bookkeeping, and the
// "Unclamp" button that releases only while held.
#include <functional>

#include "ConsoleFixture.h"
#include "ErrorBoundary.h"
#include "NamedCases.h"
#include "RunMDI.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using ToolClampTest = ConsoleFixture;

constexpr const char* kNewToolReminder =
    "If a new tool was installed, please update the tool number using the SET button";

// Returns true if any shown dialog, at any position, has exactly the reminder text.
bool ReminderShown(const ScriptedDialogs& dialogs) {
    for (const auto& shown : dialogs.shown) {
        if (shown.text == kNewToolReminder) return true;
    }
    return false;
}

// The wait's length as the timer field shows it at its start (700 ms shows
// 0.8, 500 ms shows 0.6).
TEST_F(ToolClampTest, ReleaseWaitsHalfASecondBeforeSwitchingOutput6On) {
    // Tool 4 is loaded so the release can be seen to reset the number to 0, on screen and in the
    // saved file.
    WriteParameters("Current_tool=4\r\n");
    TControl_Unit& c = Start();
    // 0x09 sets bits 0 and 3. Bit 3 is cleared at once, giving 0x01 during the wait. Output 6
    // (0x20) is added after the wait, giving 0x21.
    c.Outputs.SetByte(0x09);
    c.Outputs.NoteSpindleOff();
    uint8_t outputsDuringWait = 0xFF;
    std::string waitShown;
    // The callback runs inside the next wait, so it captures the state in the middle of the
    // release.
    DuringNextWait([&] {
        outputsDuringWait = c.Outputs.Byte();
        waitShown = c.TimerWindow.Text();
    });
    c.UnclampTool();
    EXPECT_EQ(outputsDuringWait, 0x01);  // spindle off at once, output 6 not yet on
    EXPECT_EQ(waitShown, "0.6");
    EXPECT_EQ(c.Outputs.Byte(), 0x21);
    EXPECT_TRUE(c.Tool.Unclamped());
    EXPECT_EQ(c.Edit1.Text(), "Tool UnClamped");
    EXPECT_EQ(c.Unclamp.Caption(), "Clamp");
    EXPECT_EQ(c.Current_tool.Caption(), "0");
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 0);
    // The release saves the parameter file right away, with Current_tool=0.
    EXPECT_NE(dir.Read("Tavrel_Parameters.ini").find("Current_tool=0\r\n"), std::string::npos);
}

// Clamp runs in the opposite order to release. Output 6 is cleared before the 0.8 wait, and the
// Unclamped flag stays set until the wait ends. With tool 0 the clamp ends with the reminder.
TEST_F(ToolClampTest, ClampSwitchesOutput6OffBeforeItsWait) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.UnclampTool();
    ASSERT_EQ(c.Outputs.Byte() & 0x20, 0x20);
    bool releasedDuringWait = false;
    uint8_t outputsDuringWait = 0xFF;
    std::string waitShown;
    DuringNextWait([&] {
        outputsDuringWait = c.Outputs.Byte();
        releasedDuringWait = c.Tool.Unclamped();
        waitShown = c.TimerWindow.Text();
    });
    // Release dialogs are cleared so the reminder check sees only what the clamp shows.
    dialogs.shown.clear();
    c.ClampTool();
    EXPECT_EQ(outputsDuringWait & 0x20, 0);
    EXPECT_TRUE(releasedDuringWait);  // the flag follows after the wait
    EXPECT_EQ(waitShown, "0.8");
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Edit1.Text(), "Tool Clamped");
    EXPECT_EQ(c.Unclamp.Caption(), "Unclamp");
    EXPECT_TRUE(ReminderShown(dialogs));
}

struct ReminderCase {
    // Labels the case in test names.
    const char* name;
    // Drives the console into a clamp, or a reset, in the case's situation.
    std::function<void(TControl_Unit&)> clamp;
    // Whether the reminder is expected among the dialogs.
    bool shown;
};

class ClampReminder : public ConsoleFixture, public ::testing::WithParamInterface<ReminderCase> {};

// The reminder is expected only for a plain clamp with Current_tool 0. It must not appear with
// tool 3 known, during a rack tool change, or from ResetMachine.
TEST_P(ClampReminder, AppearsOnlyForAnUnknownToolOutsideProgramsToolChangesAndResets) {
    WriteParameters();
    TControl_Unit& c = Start();
    dialogs.shown.clear();
    GetParam().clamp(c);
    EXPECT_EQ(ReminderShown(dialogs), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClampReminder,
    ::testing::Values(ReminderCase{"ToolZero", [](TControl_Unit& c) { c.ClampTool(); }, true},
                      ReminderCase{"KnownTool",
                                   [](TControl_Unit& c) {
                                       c.Params.GeneralParams.Current_tool = 3;
                                       c.ClampTool();
                                   },
                                   false},
                      ReminderCase{"RackToolChange",
                                   [](TControl_Unit& c) {
                                       c.Run.Change(RunEvent::ToolChangeBegins);
                                       c.ClampTool();
                                   },
                                   false},
                      ReminderCase{"DuringReset", [](TControl_Unit& c) { c.ResetMachine(); }, false}),
    CaseName{});

// During a program the tool number comes from the MDI T word. "07" is stored and saved as 7, while
// the caption shows the text "07" as typed, and no reminder appears.
TEST_F(ToolClampTest, ClampDuringAProgramTakesTheToolOfTheTWord) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Run.Change(RunEvent::ProgramStarts);
    VRunMDI->Tcode.SetText("07");
    dialogs.shown.clear();
    c.ClampTool();
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 7);
    EXPECT_EQ(c.Current_tool.Caption(), "07");
    EXPECT_NE(dir.Read("Tavrel_Parameters.ini").find("Current_tool=7\r\n"), std::string::npos);
    EXPECT_FALSE(ReminderShown(dialogs));
}

// "7.5" fails integer conversion only after the clamp has run. Output 6 is off and the flag is
// cleared, but the tool caption and stored number keep 2. RunGuarded returns false and the last
// dialog is the conversion error.
TEST_F(ToolClampTest, ATWordThatIsNoIntegerFailsAfterTheClamp) {
    WriteParameters("Current_tool=2\r\n");
    TControl_Unit& c = Start();
    c.UnclampTool();
    c.Current_tool.SetCaption("2");
    c.Run.Change(RunEvent::ProgramStarts);
    VRunMDI->Tcode.SetText("7.5");
    EXPECT_FALSE(RunGuarded([&] { c.ClampTool(); }));
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Current_tool.Caption(), "2");
    EXPECT_EQ(dialogs.shown.back().text, "'7.5' is not a valid integer value");
}

// Disconnect clears the outputs but not SpindleOn: clamp and release stay
// ignored until a stop or a Reset.
TEST_F(ToolClampTest, ClampAndReleaseDoNothingWhileTheSpindleTurns) {
    WriteParameters();
    TControl_Unit& c = Start();
    // The spindle is started and the machine disconnected: the outputs are 0 but SpindleOn stays
    // set.
    c.SpindleForward();
    c.DisconnectMachine();
    // Each operation must return before any wait, changing neither outputs, flag nor status text.
    for (auto operation : {&TControl_Unit::UnclampTool, &TControl_Unit::ClampTool}) {
        bool waited = false;
        DuringNextWait([&] { waited = true; });
        (c.*operation)();
        EXPECT_FALSE(waited);
        EXPECT_EQ(c.Outputs.Byte(), 0);
        EXPECT_FALSE(c.Tool.Unclamped());
        EXPECT_EQ(c.Edit1.Text(), "DISCONNECTED");
        // The unused hook is cleared so it cannot fire in the next iteration or a later wait.
        DuringNextWait({});
    }
}

// A ResetMachine inside the release wait means output 6 is never set and the tool stays clamped.
// Current_tool keeps 6 and Edit1 shows "Reset".
TEST_F(ToolClampTest, AResetDuringTheReleaseWaitLeavesTheToolClamped) {
    WriteParameters("Current_tool=6\r\n");
    TControl_Unit& c = Start();
    DuringNextWait([&] { c.ResetMachine(); });
    c.UnclampTool();
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Unclamp.Caption(), "Unclamp");
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 6);
    EXPECT_EQ(c.Edit1.Text(), "Reset");
}

// A spindle started inside the release wait makes the release give up after it. The spindle stays
// on, output 6 stays off and the tool number is kept.
TEST_F(ToolClampTest, ASpindleStartedDuringTheReleaseWaitKeepsTheToolClamped) {
    WriteParameters("Current_tool=6\r\n");
    TControl_Unit& c = Start();
    DuringNextWait([&] { c.SpindleForward(); });
    c.UnclampTool();
    EXPECT_TRUE(c.Outputs.SpindleOn());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Params.GeneralParams.Current_tool, 6);
}

// ---- the "Unclamp" button ----

class UnclampButton : public ConsoleFixture {
protected:
    // Starts with Current_tool=1 and checks that the tool begins clamped.
    TControl_Unit& StartClamped() {
        WriteParameters("Current_tool=1\r\n");
        TControl_Unit& c = Start();
        EXPECT_FALSE(c.Tool.Unclamped());
        return c;
    }
};

// MouseDown arms a 2000 ms release. At 1999 ms nothing has happened, and at 2000 ms the tool is
// released. Setting the caption to "held" shows that the next 2000 ms run the release again, since
// it becomes "Clamp". After MouseUp, 6000 ms pass with no change.
TEST_F(UnclampButton, ReleasesOnlyAfterTwoSecondsHeldAndAgainEveryTwoSeconds) {
    TControl_Unit& c = StartClamped();
    c.Unclamp.MouseDown(TMouseButton::Left);
    EXPECT_EQ(c.Edit1.Text(), "2 seconds to release tool");
    timers.AdvanceMs(1999);
    EXPECT_FALSE(c.Tool.Unclamped());
    timers.AdvanceMs(1);
    EXPECT_TRUE(c.Tool.Unclamped());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0x20);
    c.Unclamp.SetCaption("held");
    timers.AdvanceMs(2000);  // 4 s held: the release runs a second time
    EXPECT_EQ(c.Unclamp.Caption(), "Clamp");
    c.Unclamp.MouseUp(TMouseButton::Left);
    c.Unclamp.SetCaption("released");
    timers.AdvanceMs(6000);
    EXPECT_EQ(c.Unclamp.Caption(), "released");
}

// With the spindle on, four held seconds release nothing, and the prompt text stays.
TEST_F(UnclampButton, HeldWhileTheSpindleTurnsReleasesNothing) {
    TControl_Unit& c = StartClamped();
    c.SpindleForward();
    c.Unclamp.MouseDown(TMouseButton::Left);
    timers.AdvanceMs(4000);
    c.Unclamp.MouseUp(TMouseButton::Left);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
    EXPECT_TRUE(c.Outputs.SpindleOn());
    EXPECT_EQ(c.Edit1.Text(), "2 seconds to release tool");
}

// Letting go at 1000 ms stops the release, and 5000 more ms change nothing.
TEST_F(UnclampButton, LetGoAfterOneSecondReleasesNothing) {
    TControl_Unit& c = StartClamped();
    c.Unclamp.MouseDown(TMouseButton::Left);
    timers.AdvanceMs(1000);
    c.Unclamp.MouseUp(TMouseButton::Left);
    timers.AdvanceMs(5000);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
}

struct HoldEnd {
    // Labels the case in test names.
    const char* name;
    // Ends the hold in the case's way.
    std::function<void(TControl_Unit&)> end;
};

class UnclampHoldEnds : public UnclampButton, public ::testing::WithParamInterface<HoldEnd> {};

// However the hold ends, the release timer stops, even when the button's
// own release came while a program ran.
TEST_P(UnclampHoldEnds, StopTheReleaseTimer) {
    TControl_Unit& c = StartClamped();
    c.Unclamp.MouseDown(TMouseButton::Left);
    ASSERT_TRUE(c.Tool_Release_Timer.Enabled());
    GetParam().end(c);
    EXPECT_FALSE(c.Tool_Release_Timer.Enabled());
    // The program is ended and 6000 ms pass, so a timer left armed in any case would now get its
    // chance to release.
    c.Run.Change(RunEvent::ProgramEnds);
    timers.AdvanceMs(6000);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UnclampHoldEnds,
    ::testing::Values(HoldEnd{"MouseUp", [](TControl_Unit& c) { c.Unclamp.MouseUp(TMouseButton::Left); }},
                      HoldEnd{"MouseUpWhileAProgramRuns",
                              [](TControl_Unit& c) {
                                  c.Run.Change(RunEvent::ProgramStarts);
                                  c.Unclamp.MouseUp(TMouseButton::Left);
                              }},
                      HoldEnd{"PointerLeavesTheButton", [](TControl_Unit& c) { c.Unclamp.MouseLeave(); }},
                      HoldEnd{"Reset", [](TControl_Unit& c) { c.ResetMachine(); }}),
    CaseName{});

// MouseDown on a released tool clamps at once without arming the timer, though the prompt is still
// shown.
TEST_F(UnclampButton, PressOnAReleasedToolClampsAtOnce) {
    TControl_Unit& c = StartClamped();
    c.UnclampTool();
    c.Unclamp.MouseDown(TMouseButton::Left);
    EXPECT_FALSE(c.Tool.Unclamped());
    EXPECT_EQ(c.Outputs.Byte() & 0x20, 0);
    EXPECT_FALSE(c.Tool_Release_Timer.Enabled());
    EXPECT_EQ(c.Edit1.Text(), "2 seconds to release tool");
}

// While a program runs, MouseDown arms no timer and leaves Edit1 as it was.
TEST_F(UnclampButton, DoesNothingWhileAProgramRuns) {
    TControl_Unit& c = StartClamped();
    c.Run.Change(RunEvent::ProgramStarts);
    c.Edit1.SetText("running");
    c.Unclamp.MouseDown(TMouseButton::Left);
    EXPECT_FALSE(c.Tool_Release_Timer.Enabled());
    EXPECT_EQ(c.Edit1.Text(), "running");
}

}  // namespace
