// The machine cycle's bookkeeping and the timed wait, without a port: every
// exchange goes unanswered, so the cycle works on the last good values.
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "NamedCases.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using MachineCycleTest = ConsoleFixture;

// With no port every exchange goes unanswered, so this checks that three cycles leave both
// positions at 100 even with a Backlash of 7 set, that the direction is still taken as plus from
// Target 500 against Position 100, and that both status widgets end on the link failure text.
TEST_F(MachineCycleTest, AnUnansweredExchangeShowsTheLinkMessagesAndLeavesPositionsAlone) {
    WriteParameters({}, "Backlash=7\r\n");
    TControl_Unit& c = Start();
    c.Axes[0].Position = 100;
    c.Axes[0].MachinePosition = 100;
    c.Axes[0].Target = 500;  // moving plus
    for (int cycle = 0; cycle < 3; ++cycle) c.MachineCycle();
    EXPECT_TRUE(c.Session.MovingPlus(0));
    EXPECT_EQ(c.Axes[0].Position, 100);
    EXPECT_EQ(c.Axes[0].MachinePosition, 100);
    EXPECT_EQ(c.ComStatus.Caption(), "USB com error");
    EXPECT_EQ(c.Edit1.Text(), "USB comunication error");
}

TEST_F(MachineCycleTest, PositionErrorsCountFromTheSecondCycleAndOnlyWhileConnected) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Outputs.MotorsOffSent();  // its frames would overwrite the status line,
    c.Handwheel.Refreshed();  // and so would the handwheel's counter reset
    // This stored status of axis 2 is what makes the cycle report a read error for that axis while
    // connected.
    c.Session.StoreAxisStatus(2, 0x20);
    c.Axes[2].Position = 5;
    c.Axes[2].OffsetSteps = 10;
    c.Axes[2].MachinePosition = 17;
    c.Session.NoteConnected();
    c.MachineCycle();
    // The message gives Position plus OffsetSteps (5 + 10 = 15), then MachinePosition (17).
    EXPECT_EQ(c.Edit1.Text(), "Read error axis(2) 15 17");
    // The first cycle that sees the error starts the row but does not count it.
    EXPECT_EQ(c.Session.PositionErrorCycles(2), 0);
    c.MachineCycle();
    c.MachineCycle();
    // Two further cycles with the error raise the count to 2.
    EXPECT_EQ(c.Session.PositionErrorCycles(2), 2);
    // Losing the link breaks the row: the count goes back to 0, and the link message replaces the
    // read error.
    c.Session.NoteDisconnected();
    c.MachineCycle();
    EXPECT_EQ(c.Session.PositionErrorCycles(2), 0);
    EXPECT_EQ(c.Edit1.Text(), "USB comunication error");
    // The row was broken: the next cycle with the error is again the first.
    c.Session.NoteConnected();
    c.MachineCycle();
    EXPECT_EQ(c.Session.PositionErrorCycles(2), 0);
}

TEST_F(MachineCycleTest, TheKeyboardTickRefreshesTheDisplayOnce) {
    // Convert=25.4 with N_Pulses_unit=1000 gives 25400 steps per inch, and Decimal_Places=2 rounds
    // the labels to hundredths.
    WriteParameters("Decimal_Places=2\r\n", "N_Pulses_unit=1000\r\nConvert=25.4\r\n");
    TControl_Unit& c = Start();
    c.Axes[0].Position = 25400;      // 1 inch
    c.Axes[0].OffsetSteps = 1000;
    c.Axes[0].MachinePosition = 27940;  // 1.1 inch
    // This input byte is what ticks the Sensor box checked below.
    c.Session.StoreInputB(0x10);
    c.Pendant.Tick();
    c.MachineCycle();
    // The cycle consumes the pending tick, so the next cycle refreshes nothing.
    EXPECT_FALSE(c.Pendant.TickDue());
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "1.00");
    EXPECT_EQ(c.Axes[0].MachineLabel->Caption(), "1.10");
    // The error label takes MachinePosition against Position plus OffsetSteps: 27940 - 26400 =
    // 1540 steps, and 1540 / 25400 is about 0.0606 inch.
    EXPECT_EQ(c.Axes[0].ErrorLabel->Caption(), ".06");  // (27940 - 26400) / 25400; "#" digits are optional
    EXPECT_TRUE(c.Sensor.Checked());
    c.Axes[0].Position = 0;
    c.MachineCycle();  // no tick: nothing refreshed
    // The caption still reads 1.00 although Position is now 0, because no tick was pending for
    // that cycle.
    EXPECT_EQ(c.Axes[0].WorkLabel->Caption(), "1.00");
}

TEST_F(MachineCycleTest, TheCycleTimeIsShownEveryTenCyclesAsTheirMeanTime) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Views.ShowCycleTimeAtNextCycle();
    c.MachineCycle();  // shown: the next ten cycles count from now
    c.ServiceCount.SetText("");
    for (int cycle = 1; cycle < 10; ++cycle) {
        // Cycles one to four wait 12 ms each (48 ms) and cycles five to nine 18 ms each (90 ms),
        // 138 ms in all.
        AdvanceClockMs(cycle < 5 ? 12 : 18);
        c.MachineCycle();
    }
    EXPECT_EQ(c.ServiceCount.Text(), "");
    AdvanceClockMs(15);
    c.MachineCycle();
    // Adding the tenth cycle's 15 ms gives 138 + 15 = 153 ms, shown as the mean of 15.3.
    EXPECT_EQ(c.ServiceCount.Text(), "15.3");  // 153 ms over ten cycles
    EXPECT_EQ(c.Views.CyclesCounted(), 1);
}

TEST_F(MachineCycleTest, TheUpdateTimerRunsNoCycleWithoutAnOpenPortAndStaysOn) {
    WriteParameters();
    TControl_Unit& c = Start();
    // This is a marker caption that any cycle's link message would overwrite.
    c.ComStatus.SetCaption("ComStatus");
    // At least one Timer_Update period passes, so the timer handler runs, yet the caption is
    // untouched and the timer stays enabled.
    timers.AdvanceMs(100);
    EXPECT_EQ(c.ComStatus.Caption(), "ComStatus");
    EXPECT_TRUE(c.Timer_Update.Enabled());
}

// Waits in steps of at most 10 ms, on the console's clock.
TEST_F(MachineCycleTest, ADelayLastsItsTimeOnTheConsolesClock) {
    WriteParameters();
    TControl_Unit& c = Start();
    const MonotonicTime start = ClockNow();
    c.Delay(25);
    // The exact 25 ms shows that the last step is cut to the 5 ms left rather than run as a full
    // step.
    EXPECT_EQ(ClockNow() - start, std::chrono::milliseconds(25));
}

TEST_F(MachineCycleTest, DelayOfZeroDoesNotWaitAndAnAbortEndsAWait) {
    WriteParameters();
    TControl_Unit& c = Start();
    bool ran = false;
    // The hook would run in the wait's first rest; Delay(0) never rests, so it never runs.
    DuringNextWait([&] { ran = true; });
    c.Delay(0);
    EXPECT_FALSE(ran);
    // This hook replaces the unused one and ends all timed waits in the first rest of the long
    // delay.
    DuringNextWait([&] { c.Run.EndTimedWaits(); });
    c.Delay(1e9);  // would outlast the test without the abort
    EXPECT_TRUE(c.Run.TimedWaitsEnded());
}

TEST_F(MachineCycleTest, TheRemainingTimeIsShownOnlyDuringADwell) {
    WriteParameters();
    TControl_Unit& c = Start();
    // TimerWindow is shown during a Delay only while VRunMDI's DwellActive is set.
    VRunMDI->DwellActive = true;
    c.Delay(1);
    EXPECT_TRUE(c.TimerWindow.Visible());
    VRunMDI->DwellActive = false;
    c.Delay(1);
    EXPECT_FALSE(c.TimerWindow.Visible());
}

struct SoftLimitCase {
    const char* name;
    int32_t machinePosition;  // steps, 1000 per mm
    int32_t target;           // against a work position of 0
    // The hold is applied only to an axis with Homed set.
    bool homed;
    // When the Home_Act box is ticked, no hold is applied even beyond a limit.
    bool homeChecked;
    const char* message;      // "" when no hold
};

class SoftLimitTest : public ConsoleFixture, public ::testing::WithParamInterface<SoftLimitCase> {};

TEST_P(SoftLimitTest, OnlyAHomedAxisMovingFurtherOutIsHeld) {
    const SoftLimitCase& sc = GetParam();
    // The limits are ±100000 steps, that is ±100 mm at 1000 steps per mm.
    WriteParameters({}, "N_Pulses_unit=1000\r\nLimit_pos=100000\r\nLimit_Neg=-100000\r\n");
    TControl_Unit& c = Start();
    c.Outputs.MotorsOffSent();
    c.Handwheel.Refreshed();  // the hold raises it again
    c.Axes[0].Homed = sc.homed;
    c.Home_Act.SetChecked(sc.homeChecked);
    c.Axes[0].Position = 0;
    c.Axes[0].MachinePosition = sc.machinePosition;
    c.Axes[0].Target = sc.target;
    // The hold's own unanswered frames overwrite the status line: note what
    // it read before each of them.
    std::vector<std::string> statusLines;
    // Each failed exchange first records the status text, so a hold message that a later frame
    // overwrites can still be found.
    c.Link.OnLinkError = [&] { statusLines.push_back(c.Edit1.Text()); };
    c.MachineCycle();
    const bool shown = std::find(statusLines.begin(), statusLines.end(), sc.message) != statusLines.end();
    // A hold shows only beyond a limit while moving further out: 100000 is exactly at the plus
    // limit and holds nothing, and a Target of 5 or -5 against Position 0 sets the direction.
    EXPECT_EQ(shown, *sc.message != '\0') << sc.name;
    // The handwheel refresh is owed again exactly when a hold was applied.
    EXPECT_EQ(c.Handwheel.RefreshOwed(), *sc.message != '\0') << sc.name;
    // The cycle holds the axis itself; Run's hold request stays unasked.
    EXPECT_FALSE(c.Run.HoldAsked()) << sc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SoftLimitTest,
    ::testing::Values(SoftLimitCase{"beyond plus, moving plus", 100001, 5, true, false, "+ Overtravel soft axes[0]"},
                      SoftLimitCase{"beyond plus, moving minus", 100001, -5, true, false, ""},
                      SoftLimitCase{"at the plus limit", 100000, 5, true, false, ""},
                      SoftLimitCase{"beyond minus, moving minus", -100001, -5, true, false,
                                    "- Overtravel soft axes[0]"},
                      SoftLimitCase{"beyond minus, moving plus", -100001, 5, true, false, ""},
                      SoftLimitCase{"not homed", 100001, 5, false, false, ""},
                      SoftLimitCase{"Home ticked", 100001, 5, true, true, ""}),
    [](const ::testing::TestParamInfo<SoftLimitCase>& info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "beyond plus, moving plus"
        // becomes "beyond_plus__moving_plus".
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(MachineCycleTest, DefinitionRequestsAreServedXYZInOneCycle) {
    WriteParameters();
    TControl_Unit& c = Start();
    c.Outputs.MotorsOffSent();
    // Home definitions are requested for axes 0, 1 and 2; axis 3 stays unrequested.
    for (int n : {0, 1, 2}) c.Jog.RequestHomeDefinition(n);
    std::vector<std::string> pendingDuringWaits;
    std::function<void()> record = [&] {
        std::string pending;
        for (int n = 0; n < 4; ++n) pending += c.Jog.HomeDefinitionPending(n) ? '1' : '0';
        // Only changes are kept, so several rests during one definition collapse into one entry.
        if (pendingDuringWaits.empty() || pendingDuringWaits.back() != pending) pendingDuringWaits.push_back(pending);
        // The hook re-arms itself so that it samples every rest of the cycle.
        DuringNextWait(record);
    };
    DuringNextWait(record);
    c.MachineCycle();
    // This disarms the self-renewing hook before its captured locals go out of scope.
    DuringNextWait({});
    // The patterns show that X, Y and Z are served in that order within the single cycle, each one
    // cleared before the next.
    EXPECT_EQ(pendingDuringWaits, (std::vector<std::string>{"1110", "0110", "0010"}));
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(c.Jog.HomeDefinitionPending(n));
}

}  // namespace
