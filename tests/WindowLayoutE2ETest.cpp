// The windows on screen (offscreen), with the real console against the
// simulated controller: the main window fits a 1280x800 screen and gives a
// larger one to the program; no control lies outside, overlaps another or
// cuts its text; controls that the console hides and shows again leave
// their place empty meanwhile, a Reset's hidden command buttons included;
// the position columns hold the widest position the travel and the mask
// allow without moving.
#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "JogHomingSupport.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "SimulatedMachine.h"
#include "Views.h"
#include "WindowGeometry.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

// A desktop's title bar and panel take this much of the screen's height.
constexpr int kDesktopChromePx = 40;

// The texts a position label and the spindle speed box must show whole with
// the test machine's travel (the default soft limits, 3 decimals).
const char* const kWidestPosition = "-19999.998";
const char* const kFastestSpindle = "24000";

// The sixteen command buttons, Run, Reset, CONNECT, DISCONNECT and F1 to F12; the Reset test
// expects every one of them hidden while a Reset runs, and the HiddenControls case hides the same
// list.
std::vector<TButton*> CommandButtons(TControl_Unit& c) {
    return {&c.Run_button, &c.Reset_button, &c.BConnect,  &c.BDisconnect, &c.F1_button,  &c.F2_button,
            &c.F3_Button,  &c.F4_Button,    &c.F5_Button, &c.F6_Button,   &c.F7_Button,  &c.F8_Button,
            &c.F9_Button,  &c.F10_Button,   &c.F11_Button, &c.F12_Button};
}

// Duplicate names collapse into one entry; the set is what geometry::Places takes as the controls
// to leave out of its map.
template <class Control>
std::set<std::string> NamesOf(const std::vector<Control*>& controls) {
    std::set<std::string> names;
    for (const Control* control : controls) names.insert(control->Name());
    return names;
}

// Holds the laid-out main window between the helpers, so every test must call Shown() or lay the
// window out itself before resizing or reading places.
class MainWindowLayout : public SimulatedMachine {
protected:
    // The console started, laid out and shown.
    TControl_Unit& Shown() {
        // Parameters are written before Start, and the window is laid out before the console is
        // shown.
        WriteParameters();
        TControl_Unit& c = Start();
        window = LayOutMainWindow(c);
        // At least three status exchanges with the simulated controller are awaited before the
        // first layout; EXPECT rather than ASSERT, so a slow start is reported and the test still
        // goes on.
        EXPECT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
        c.Show();
        // Settled after Show so that the places read next are those of the shown layout.
        geometry::Settle(*window);
        return c;
    }

    // Every label of every axis gets the widest text, not just one, so each position column is
    // tried with it.
    void ShowWidestValues(TControl_Unit& c) {
        for (auto& axis : c.AxisLabels)
            for (auto& label : axis) label->SetCaption(kWidestPosition);
        c.TSpindle.SetText(kFastestSpindle);
        geometry::Settle(*window);
    }

    QWidget* window = nullptr;
};

// A screen the main window is tried on; height is the whole screen, and the desktop chrome is
// taken off when resizing.
struct Screen {
    const char* name;
    int width;
    int height;
};

class MainWindowOnScreen : public MainWindowLayout, public ::testing::WithParamInterface<Screen> {};

TEST_P(MainWindowOnScreen, EveryControlLiesInsideOverlapsNoOtherAndShowsItsTextWhole) {
    TControl_Unit& c = Shown();
    // Connected first, so the layout checked is the one with the machine connected.
    c.ConnectMachine();
    ShowWidestValues(c);
    // The least size must fit the smallest screen whatever the case: at most 1280 wide and 800 -
    // 40 = 760 high.
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), 1280);
    EXPECT_LE(least.height(), 800 - kDesktopChromePx);
    // For Wide1920x1080 this asks for 1920x1040; the two checks below fail if a size limit kept
    // the window from taking it.
    window->resize(GetParam().width, GetParam().height - kDesktopChromePx);
    geometry::Settle(*window);
    EXPECT_EQ(window->width(), GetParam().width);
    EXPECT_EQ(window->height(), GetParam().height - kDesktopChromePx);
    // Compared with an empty vector so that every fault text appears in the failure message.
    EXPECT_EQ(geometry::LayoutFaults(c), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowOnScreen,
                         ::testing::Values(Screen{"Laptop1280x800", 1280, 800}, Screen{"Desk1600x1000", 1600, 1000},
                                           Screen{"Wide1920x1080", 1920, 1080}),
                         CaseName{});

TEST_F(MainWindowLayout, ALargerScreenGoesToTheProgramAndTheButtonsKeepTheirSize) {
    TControl_Unit& c = Shown();
    window->resize(1280, 800 - kDesktopChromePx);
    geometry::Settle(*window);
    // Sizes are taken at 1280x760 and again at 1600x960: the window gains 320 wide and 200 high,
    // of which the program list must gain more than 200 and 150, while the Run button's height
    // stays the same.
    const QSize programSmall = View(c.Program_list)->size();
    const QSize runSmall = View(c.Run_button)->size();
    window->resize(1600, 1000 - kDesktopChromePx);
    geometry::Settle(*window);
    EXPECT_GT(View(c.Program_list)->width(), programSmall.width() + 200);
    EXPECT_GT(View(c.Program_list)->height(), programSmall.height() + 150);
    EXPECT_EQ(View(c.Run_button)->height(), runSmall.height());
}

TEST_F(MainWindowLayout, TheWidestPositionAndSpindleSpeedShowWholeWithoutMovingAnything) {
    TControl_Unit& c = Shown();
    window->resize(1280, 800 - kDesktopChromePx);
    geometry::Settle(*window);
    // Places map each control's name to its rectangle, size included, so equality afterwards means
    // no control moved or changed size when the texts grew.
    const auto before = geometry::Places(c);
    ShowWidestValues(c);
    EXPECT_EQ(geometry::Places(c), before);
    EXPECT_EQ(geometry::LayoutFaults(c), std::vector<std::string>{});
}

// Controls the console hides and shows again, and the reason.
struct HiddenGroup {
    const char* name;
    // Built from the started console, because the controls are reached through it only after
    // Start.
    std::function<std::vector<TControl*>(TControl_Unit&)> controls;
};

class HiddenControls : public MainWindowLayout, public ::testing::WithParamInterface<HiddenGroup> {};

TEST_P(HiddenControls, LeaveTheirPlaceEmptyAndEveryOtherControlWhereItWas) {
    TControl_Unit& c = Shown();
    window->resize(1280, 800 - kDesktopChromePx);
    const std::vector<TControl*> group = GetParam().controls(c);
    // The group is shown first so that the full map includes it whatever state the console left it
    // in.
    for (TControl* control : group) control->Show();
    geometry::Settle(*window);
    const auto all = geometry::Places(c);
    // The places with the group left out: exactly what the whole map must become once the group is
    // hidden.
    const auto others = geometry::Places(c, NamesOf(group));
    for (TControl* control : group) control->Hide();
    geometry::Settle(*window);
    for (TControl* control : group) EXPECT_FALSE(ExistingView(*control)->isVisible()) << control->Name();
    // Hiding must not shift any other control: the hidden ones keep their space empty.
    EXPECT_EQ(geometry::Places(c), others);
    for (TControl* control : group) control->Show();
    geometry::Settle(*window);
    // Showing again must restore every place, the group's own included.
    EXPECT_EQ(geometry::Places(c), all);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, HiddenControls,
    ::testing::Values(
        HiddenGroup{"CommandButtons",
                    [](TControl_Unit& c) {
                        std::vector<TControl*> buttons;
                        // Copied one by one because a vector of TButton* does not convert to a
                        // vector of TControl*.
                        for (TButton* b : CommandButtons(c)) buttons.push_back(b);
                        return buttons;
                    }},
        HiddenGroup{"HomedMarks",
                    [](TControl_Unit& c) {
                        return std::vector<TControl*>{c.HomeMark(0), c.HomeMark(1), c.HomeMark(2), c.HomeMark(3)};
                    }},
        HiddenGroup{"AxisLetters",
                    [](TControl_Unit& c) {
                        return std::vector<TControl*>{c.AxisLetterLabel(0), c.AxisLetterLabel(1),
                                                      c.AxisLetterLabel(2), c.AxisLetterLabel(3)};
                    }},
        HiddenGroup{"DwellTime", [](TControl_Unit& c) { return std::vector<TControl*>{&c.TimerWindow}; }},
        HiddenGroup{"ServiceTimeAndHardReset",
                    [](TControl_Unit& c) {
                        return std::vector<TControl*>{&c.Label14, &c.ServiceCount, &c.Total_Reset};
                    }},
        HiddenGroup{"ToolLengthMeasuring",
                    [](TControl_Unit& c) {
                        return std::vector<TControl*>{&c.Measure_enable, &c.Measure_tool_length};
                    }},
        HiddenGroup{"ZAndAJogButtons",
                    [](TControl_Unit& c) {
                        // Going by the case name, indices 2 and 3 are Z and A; true and false give
                        // each axis its two jog buttons.
                        return std::vector<TControl*>{c.JogButton(2, true), c.JogButton(2, false),
                                                      c.JogButton(3, true), c.JogButton(3, false)};
                    }},
        HiddenGroup{"Program", [](TControl_Unit& c) { return std::vector<TControl*>{&c.Program_list}; }}),
    CaseName{});

// The road an operator takes: RESET clicked; while the Reset runs, a second
// click must not land on another control, in the main window or in the
// offsets window, whose measuring buttons the Reset hides too.
TEST_F(MainWindowLayout, WhileAResetRunsItsHiddenCommandButtonsLeaveEveryOtherControlWhereItWas) {
    TControl_Unit& c = Shown();
    window->resize(1280, 800 - kDesktopChromePx);
    geometry::Settle(*window);
    // The command buttons' names are left out of the expected map for the time the Reset runs.
    const std::set<std::string> buttons = NamesOf(CommandButtons(c));
    const std::vector<TButton*> measureButtons = {&Offsets->MeasureX, &Offsets->MeasureY, &Offsets->MeasureZ,
                                                  &Offsets->MeasureA};
    QWidget* offsets = View(*Offsets);
    geometry::Settle(*offsets);
    const auto all = geometry::Places(c);
    const auto others = geometry::Places(c, buttons);
    const auto allOffsets = geometry::Places(*Offsets);
    const auto otherOffsets = geometry::Places(*Offsets, NamesOf(measureButtons));
    std::map<std::string, QRect> during, duringOffsets;
    bool allHidden = false;
    // Returns false while Reset is still visible; once it is hidden, it settles both windows,
    // takes one snapshot of each and returns true.
    jogtest::Watcher whileHidden([&] {
        if (View(c.Reset_button)->isVisible()) return false;
        geometry::Settle(*window);
        geometry::Settle(*offsets);
        during = geometry::Places(c);
        duringOffsets = geometry::Places(*Offsets);
        allHidden = true;
        // Stays true only if each of the sixteen command buttons and the four measuring buttons
        // was hidden at the moment of the snapshot.
        for (TButton* b : CommandButtons(c)) allHidden = allHidden && !View(*b)->isVisible();
        for (TButton* b : measureButtons) allHidden = allHidden && !View(*b)->isVisible();
        return true;
    });
    c.Reset_button.Click();
    // ASSERT, because the comparisons below mean nothing if no snapshot was taken during the
    // Reset.
    ASSERT_TRUE(whileHidden.Done());
    EXPECT_TRUE(allHidden);
    // During the Reset the remaining controls must stand where they did, so a second click lands
    // on no other control.
    EXPECT_EQ(during, others);
    EXPECT_EQ(duringOffsets, otherOffsets);
    geometry::Settle(*window);
    geometry::Settle(*offsets);
    // After the Reset, both windows must return to their full layout, hidden buttons back in
    // place.
    EXPECT_EQ(geometry::Places(c), all);
    EXPECT_EQ(geometry::Places(*Offsets), allOffsets);
}

// The travel between the soft limits and the mask give the widest position.
struct PositionColumns {
    const char* name;
    // Parameter-file text handed to WriteParameters, lines ending in CRLF; empty strings keep the
    // defaults.
    std::string general;
    std::string everyAxis;
    const char* widest;
};

class PositionColumnWidths : public MainWindowLayout, public ::testing::WithParamInterface<PositionColumns> {};

TEST_P(PositionColumnWidths, HoldTheWidestPositionOfTheTravelWholeAndStill) {
    // The case's own parameters are written, so Shown() is not used and no status exchange is
    // awaited.
    WriteParameters(GetParam().general, GetParam().everyAxis);
    TControl_Unit& c = Start();
    window = LayOutMainWindow(c);
    c.Show();
    window->resize(1280, 800 - kDesktopChromePx);
    geometry::Settle(*window);
    const auto before = geometry::Places(c);
    for (auto& axis : c.AxisLabels)
        for (auto& label : axis) label->SetCaption(GetParam().widest);
    geometry::Settle(*window);
    EXPECT_EQ(geometry::Places(c), before);
    for (auto& axis : c.AxisLabels) {
        for (auto& label : axis) {
            QLabel* view = View(*label);
            // The label's contents must be at least as wide as the text drawn in its own font, so
            // the widest position is not cut.
            EXPECT_GE(view->contentsRect().width(), QFontMetrics(view->font()).horizontalAdvance(GetParam().widest))
                << label->Name();
        }
    }
    EXPECT_EQ(geometry::LayoutFaults(c), std::vector<std::string>{});
}

// The first case keeps the default parameters and so expects the same "-19999.998" as
// kWidestPosition; the others change the decimals, travel or unit conversion.
INSTANTIATE_TEST_SUITE_P(
    Machines, PositionColumnWidths,
    ::testing::Values(PositionColumns{"TenMetresThreeDecimals", "", "", "-19999.998"},
                      PositionColumns{"DeskTravelFourDecimals", "Decimal_Places=4\r\n",
                                      "Limit_pos=300000\r\nLimit_Neg=-1000\r\n", "-301.0000"},
                      PositionColumns{"LongTravelFourDecimals", "Decimal_Places=4\r\n",
                                      "Limit_pos=99999999\r\nLimit_Neg=-99999999\r\n", "-199999.9980"},
                      PositionColumns{"InchesOneDecimal", "Decimal_Places=1\r\n",
                                      "Convert=25.4\r\nLimit_pos=300000\r\nLimit_Neg=-1000\r\n", "-11.9"}),
    CaseName{});

}  // namespace
