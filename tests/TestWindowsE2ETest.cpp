// The input/output test window, the serial test window and the Movements
// menu of the real console, on screen (offscreen), against the simulated
// controller.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <bitset>

#include "MainWindowLayout.h"
#include "SimulatedMachine.h"
#include "Views.h"
#include "WireBytes.h"

namespace {

using TestWindows = SimulatedMachine;

// With key_port 0 each input is shown raw: its 16 bits in groups of four, the high byte before the
// dash and the low byte after it, so 0xA5 reads "0000.0000-1010.0101".
TEST_F(TestWindows, TheTestWindowShowsTheInputBitsTheControllerReports) {
    sim::Pendant noKeyboard;
    noKeyboard.key_port = 0;  // inputs A and C carry their raw bytes
    model.SetPendant(noKeyboard);
    WriteParameters();
    TControl_Unit& c = Start();
    LayOutMainWindow(c);
    // Inputs are set only once the cycle exchanges status, because the window learns them from
    // later exchanges.
    ASSERT_TRUE(PumpUntil([&] { return StatusExchanges() >= 3; }));
    model.SetInputA(0xA5);
    model.SetInputC(0x3C);
    Vtest->Show();
    ASSERT_TRUE(PumpUntil([&] { return Vtest->Data_in1.Caption() == "0000.0000-1010.0101"; }));
    EXPECT_EQ(Vtest->data_in3.Caption(), "0000.0000-0011.1100");
    const std::string inputB = std::bitset<8>(model.InputB()).to_string();
    // Input B is not set here: its expected caption is built from whatever byte the model reports,
    // in the same nibble format.
    EXPECT_EQ(Vtest->Data_in2.Caption(), "0000.0000-" + inputB.substr(0, 4) + "." + inputB.substr(4));
    EXPECT_EQ(View(Vtest->Data_in1)->text().toStdString(), "0000.0000-1010.0101");
    EXPECT_TRUE(View(*Vtest)->isVisible());
    c.ConnectMachine();
    // Only after connecting does the output word show bit 0 set.
    ASSERT_TRUE(PumpUntil([&] { return Vtest->Data_out.Caption() == "0000.0000-0000.0001"; }));
    Vtest->BitBtn1.Click();
    EXPECT_FALSE(View(*Vtest)->isVisible());
}

// The window opens a second pseudo-terminal, COM2, served by a controller of
// its own: a frame written through the window's port reaches that one.
TEST_F(TestWindows, TheSerialTestWindowOpensASecondPort) {
    WriteParameters();
    sim::ControllerModel second;
    second.SetTimeMode(sim::TimeMode::Deterministic);
    // The endpoint is created in the test directory as port 2, so that COM2 opened below reaches
    // `second` and not `model`.
    sim::PtyEndpoint secondEnd(second, sim::EndpointOptions{dir.File(""), 2, false});
    std::string error;
    ASSERT_TRUE(secondEnd.Start(error)) << error;
    Start();
    Main->Com.SetText("2");
    Main->BaudRate.SetText("115200");
    Main->OpenPort.Click();
    EXPECT_EQ(Main->OpenPort.Caption(), "CLOSE PORT");
    ASSERT_NE(Main->Port(), nullptr);
    EXPECT_TRUE(Main->Port()->GetActive());
    EXPECT_EQ(Main->Port()->GetBaudrate(), 115200);
    // The frame reaches `second` alone: its spindle byte becomes 0x2A while the main model's stays
    // unset.
    Main->Port()->SendString(Hex("65 0E 2A"));
    ASSERT_TRUE(PumpUntil([&] { return second.SpindleByte() == 0x2A; }));
    EXPECT_FALSE(model.SpindleByte().has_value());
    Main->OpenPort.Click();
    EXPECT_EQ(Main->OpenPort.Caption(), "OPEN PORT");
    EXPECT_EQ(Main->Port(), nullptr);
}

// Collects the item texts of every top-level menu titled `title`; with none it returns an empty
// list, and two menus of that title would be joined.
std::vector<std::string> MenuTexts(QMenuBar& bar, const QString& title) {
    std::vector<std::string> texts;
    for (QAction* action : bar.actions()) {
        if (action->text() != title || !action->menu()) continue;
        for (QAction* item : action->menu()->actions()) texts.push_back(item->text().toStdString());
    }
    return texts;
}

TEST_F(TestWindows, TheMovementsMenuFollowsTheAxisLettersAndShortcuts) {
    WriteParameters();
    TControl_Unit& c = Start();
    LayOutMainWindow(c);
    QMenuBar* bar = View(c.MainMenu1);
    // Each axis gives two items, so four axes make eight.
    ASSERT_TRUE(PumpUntil([&] { return MenuTexts(*bar, "Movements").size() == 8; }));
    EXPECT_EQ(MenuTexts(*bar, "Movements"),
              (std::vector<std::string>{"+X\tAlt+Up", "-X\tAlt+Down", "+Y\tAlt+Up", "-Y\tAlt+Down", "+Z\tAlt+Up",
                                        "-Z\tAlt+Down", "+A\tAlt+Up", "-A\tAlt+Down"}));
    c.Params.Axis[1].Letter_Ident = "V";
    // An empty letter makes the item name fall back to "Axis_" and the axis index.
    c.Params.Axis[3].Letter_Ident = "";
    // Only the plus shortcut of axis 1 changes, so "-V" keeps Alt+Down.
    c.Params.Axis[1].Key_Dir_Pos = "Ctrl+F5";
    c.BuildMovementMenu();
    ASSERT_TRUE(PumpUntil([&] { return MenuTexts(*bar, "Movements")[2] == "+V\tCtrl+F5"; }));
    EXPECT_EQ(MenuTexts(*bar, "Movements"),
              (std::vector<std::string>{"+X\tAlt+Up", "-X\tAlt+Down", "+V\tCtrl+F5", "-V\tAlt+Down", "+Z\tAlt+Up",
                                        "-Z\tAlt+Down", "+Axis_3\tAlt+Up", "-Axis_3\tAlt+Down"}));
    // The shared shortcut reaches the first item only: X jogs, nothing else.
    c.ConnectMachine();
    ASSERT_TRUE(c.Session.Connected());
    // Each axis state is copied before the shortcut, so the targets can be compared afterwards.
    const TAxisState before[] = {c.Axes[0], c.Axes[1], c.Axes[2], c.Axes[3]};
    // Alt+Up sits on four items, but only X's target may change.
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Alt+Up")));
    EXPECT_NE(c.Axes[0].Target, before[0].Target);
    for (int n = 1; n < 4; ++n) EXPECT_EQ(c.Axes[n].Target, before[n].Target) << n;
}

}  // namespace
