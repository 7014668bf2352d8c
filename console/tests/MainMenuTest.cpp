// The main menu's items without keys and the window buttons: each reaches
// its window as the console's operator expects; the digitizer's stay
// disabled until it comes; the Hard Reset item, the Hold item, the two tool
// items that do nothing, and the "Show Error" box.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "MainMenuItem.h"
#include "NamedCases.h"
#include "PlotFrame.h"
#include "Vparameters.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using MainMenu = ConsoleFixture;

// The menu captions must appear in this order, and Movements, at index 3, must hold 8 items.
TEST_F(MainMenu, HoldsItsMenusInOrderTheMovementsBeforeTheCommands) {
    WriteParameters();
    TControl_Unit& c = Start();
    std::vector<std::string> menus;
    for (int i = 0; i < c.MainMenu1.Count(); ++i) menus.push_back(c.MainMenu1.Item(i).Caption());
    EXPECT_EQ(menus, (std::vector<std::string>{"File", "Window", "Setup", "Movements", "Commands", "Version"}));
    EXPECT_EQ(c.MainMenu1.Item(3).Count(), 8);
    // The first item in menu order acts: a jog key equal to a command's key jogs.
    c.Params.Axis[0].Key_Dir_Pos = "F1";
    // The movement menu is built from Params, so it must be rebuilt after changing the key.
    c.BuildMovementMenu();
    // FindShortCut returns the first item in menu order that has the key, and here that is the
    // first Movements item.
    EXPECT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("F1")), &c.Movements->Item(0));
    EXPECT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+R")), &MainMenuItem(c, "Commands", "Run Program"));
    // The "5.12" item under Version is a leaf with no sub-items.
    EXPECT_EQ(MainMenuItem(c, "Version", "5.12").Count(), 0);
}

// A way to a window, and what it must leave behind.
struct WindowCase {
    const char* name;
    // This performs the case's click, after any setup it needs.
    std::function<void(TControl_Unit&)> choose;
    // This tells, after the click, whether the window is in the state the case expects.
    std::function<bool(TControl_Unit&)> done;
};

class WindowWays : public ConsoleFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowWays, ReachTheirWindow) {
    WriteParameters();
    TControl_Unit& c = Start();
    GetParam().choose(c);
    EXPECT_TRUE(GetParam().done(c));
}

void TypeBorders(TVGraphicsXYZ& plot) {
    // The X borders 10 and 70 centre on 40, and the Z borders -12 and 0 centre on -6, which the
    // Graphics item case reads back.
    const std::pair<TEdit*, const char*> borders[] = {{&plot.Max_X, "70"}, {&plot.Min_X, "10"}, {&plot.Max_Y, "50"},
                                                      {&plot.Min_Y, "0"},  {&plot.Max_Z, "0"},  {&plot.Min_Z, "-12"}};
    for (const auto& [edit, text] : borders) edit->SetText(text);
}

// The isometric pen stands on the projected origin.
bool IsoPenAtOrigin() {
    const TImage& iso = VIsometric->Iso;
    // This is where IsometricPixel puts world point (0, 0, 0) for the Iso image's size and the
    // plot's drawing frame.
    const TPoint origin = IsometricPixel(iso.Width(), iso.Height(), VGraphicsXYZ->Drawing.Frame, 0, 0, 0);
    return iso.Canvas().PenPos() == origin;
}

// A stored fixture offset that the offsets window does not show yet.
void StaleOffsetsWindow(TControl_Unit& c) {
    c.Params.GeneralParams.OffsetTable[0][1] = 12.5;  // the fixture offset's X
    // The window shows 0 so that a refresh from the stored 12.5 can be seen.
    Offsets->CommX.SetText("0");
}

INSTANTIATE_TEST_SUITE_P(
    MenuAndButtons, WindowWays,
    ::testing::Values(
        WindowCase{"TestItemShowsTheIoWindow", [](TControl_Unit& c) { MainMenuItem(c, "Window", "Test").Click(); },
                   [](TControl_Unit&) { return Vtest->Visible(); }},
        WindowCase{"TestItemHidesTheShownIoWindow",
                   [](TControl_Unit& c) {
                       // Showing the window first makes the item's click hide it.
                       Vtest->Show();
                       MainMenuItem(c, "Window", "Test").Click();
                   },
                   [](TControl_Unit&) { return !Vtest->Visible(); }},
        WindowCase{"SerialTestItemShowsTheSerialTestWindow",
                   [](TControl_Unit& c) { MainMenuItem(c, "Window", "Serial Test").Click(); },
                   [](TControl_Unit&) { return Main->Visible(); }},
        WindowCase{"SerialTestItemHidesTheShownSerialTestWindow",
                   [](TControl_Unit& c) {
                       Main->Show();
                       MainMenuItem(c, "Window", "Serial Test").Click();
                   },
                   [](TControl_Unit&) { return !Main->Visible(); }},
        WindowCase{"GraphicsItemFramesTheViewsFromTheBorders",
                   [](TControl_Unit& c) {
                       TypeBorders(*VGraphicsXYZ);
                       MainMenuItem(c, "Window", "Graphics XYZ").Click();
                   },
                   [](TControl_Unit&) {
                       return VGraphicsXYZ->Visible() && VGraphicsXYZ->EditCenterX.Text() == "40" &&
                              VGraphicsXYZ->EditCenterZ.Text() == "-6";
                   }},
        WindowCase{"GraphicsButtonOnlyShowsThePlot",
                   [](TControl_Unit& c) {
                       TypeBorders(*VGraphicsXYZ);
                       // This marker text would be replaced if the button recomputed the centres;
                       // the button only shows the window.
                       VGraphicsXYZ->EditCenterX.SetText("untouched");
                       c.Button1.Click();
                   },
                   [](TControl_Unit&) {
                       return VGraphicsXYZ->Visible() && VGraphicsXYZ->EditCenterX.Text() == "untouched";
                   }},
        WindowCase{"IsometricItemShowsThePenAtTheOrigin",
                   [](TControl_Unit& c) {
                       // The pen is moved off the origin so that the check proves the click put it
                       // back.
                       VIsometric->Iso.Canvas().MoveTo(3, 3);
                       MainMenuItem(c, "Window", "Isometric Graph").Click();
                   },
                   [](TControl_Unit&) { return VIsometric->Visible() && IsoPenAtOrigin(); }},
        WindowCase{"IsoViewButtonAsTheItem",
                   [](TControl_Unit& c) {
                       // The window is already shown here, and the button still puts the pen back
                       // at the origin.
                       VIsometric->Show();
                       VIsometric->Iso.Canvas().MoveTo(3, 3);
                       c.Button2.Click();
                   },
                   [](TControl_Unit&) { return VIsometric->Visible() && IsoPenAtOrigin(); }},
        WindowCase{"RunMdiItemShowsTheInterpreter", [](TControl_Unit& c) { MainMenuItem(c, "Window", "RunMDI").Click(); },
                   [](TControl_Unit&) { return VRunMDI->Visible(); }},
        WindowCase{"MdiButtonShowsTheInterpreter", [](TControl_Unit& c) { c.Button3.Click(); },
                   [](TControl_Unit&) { return VRunMDI->Visible(); }},
        WindowCase{"OffsetsItemShowsTheStoredOffsets",
                   [](TControl_Unit& c) {
                       StaleOffsetsWindow(c);
                       MainMenuItem(c, "Setup", "Offsets").Click();
                   },
                   [](TControl_Unit&) { return Offsets->Visible() && Offsets->CommX.Text() == "12.5"; }},
        WindowCase{"OffsetsButtonAlsoFocusesTheWindow",
                   [](TControl_Unit& c) {
                       StaleOffsetsWindow(c);
                       c.Offset_window.Click();
                   },
                   [](TControl_Unit&) {
                       return Offsets->Visible() && Offsets->CommX.Text() == "12.5" &&
                              Offsets->ActiveControl() == Offsets;
                   }},
        // Its first activation fills the edits from the parameter file
        // (the key's default 0.5 here), not the design's "1".
        WindowCase{"DigitizeItemShowsTheDigitizerWithTheStoredSettings",
                   [](TControl_Unit& c) { MainMenuItem(c, "Window", "Digitize").Click(); },
                   [](TControl_Unit&) { return VDigitize->Visible() && VDigitize->PointDist.Text() == "0.5"; }},
        WindowCase{"DigitizeButtonAsTheItem", [](TControl_Unit& c) { c.Button4.Click(); },
                   [](TControl_Unit& c) {
                       // Clicking Button4 opens the digitizer, and the button then checks as
                       // enabled.
                       return c.Button4.Enabled() && VDigitize->Visible() && VDigitize->PointDist.Text() == "0.5";
                   }}),
    CaseName{});

TEST_F(MainMenu, HardResetItemShowsThenHidesTheButtonWithTheServiceTime) {
    WriteParameters();
    TControl_Unit& c = Start();
    const auto shown = [&c] {
        return std::vector<bool>{c.Total_Reset.Visible(), c.ServiceCount.Visible(), c.Label14.Visible()};
    };
    // At start only Label14 shows; after the first click all three show, and after the second all
    // three are hidden, Label14 included.
    ASSERT_EQ(shown(), (std::vector<bool>{false, false, true}));
    MainMenuItem(c, "Commands", "Hard Reset").Click();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    MainMenuItem(c, "Commands", "Hard Reset").Click();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(MainMenu, HoldItemAsksForTheHoldWithoutWaiting) {
    WriteParameters();
    TControl_Unit& c = Start();
    const MonotonicTime before = ClockNow();
    MainMenuItem(c, "Commands", "Hold Program").Click();
    EXPECT_TRUE(c.Run.HoldAsked());
    // The clock is unchanged, so the item only sets the request and does not wait.
    EXPECT_EQ(ClockNow(), before);
}

TEST_F(MainMenu, ToolItemsDoNothing) {
    WriteParameters();
    TControl_Unit& c = Start();
    // The outputs byte and the status text are taken before the clicks to prove neither item
    // changes them.
    const uint8_t outputs = c.Outputs.Byte();
    const std::string status = c.Edit1.Text();
    MainMenuItem(c, "Commands", "Tool Unclamp").Click();
    MainMenuItem(c, "Commands", "Tool Clamp").Click();
    EXPECT_EQ(c.Outputs.Byte(), outputs);
    EXPECT_EQ(c.Edit1.Text(), status);
    EXPECT_FALSE(c.Tool.Unclamped());
    // The Tool Clamp item keeps its hint even though it does nothing.
    EXPECT_EQ(MainMenuItem(c, "Commands", "Tool Clamp").Hint(), "Hold tool");
}

TEST_F(MainMenu, ShowErrorBoxShowsTheErrorListExactlyWhileTicked) {
    WriteParameters();
    TControl_Unit& c = Start();
    ASSERT_FALSE(c.ShowList.Visible());
    // Setting Checked in code fires the same handler that an operator's click would.
    c.CheckErrorList.SetChecked(true);  // set in code, as the operator's click
    EXPECT_TRUE(c.ShowList.Visible());
    c.CheckErrorList.SetChecked(false);
    EXPECT_FALSE(c.ShowList.Visible());
}

}  // namespace
