// The bit-pattern text, the input/output test window, the serial test
// window's port handling and the generated Movements menu.
#include <memory>

#include "BitsToText.h"
#include "ConsoleFixture.h"
#include "ErrorBoundary.h"

namespace {

// BitsToText prints bits 15 to 0 as two bytes joined by "-", each byte as two nibbles joined by
// ".". Bits above 15 are dropped, so 0x7FFFF and -1 both give all ones. For example, 0x1234
// becomes 0001.0010-0011.0100.
TEST(BitsToText, GroupsTheLowSixteenBitsInFours) {
    struct Case {
        int32_t value;
        const char* text;
    };
    const Case cases[] = {{0, "0000.0000-0000.0000"},      {5, "0000.0000-0000.0101"},
                          {0x20, "0000.0000-0010.0000"},   {255, "0000.0000-1111.1111"},
                          {0x8001, "1000.0000-0000.0001"}, {0x1234, "0001.0010-0011.0100"},
                          {0x7FFFF, "1111.1111-1111.1111"}, {-1, "1111.1111-1111.1111"}};
    for (const Case& c : cases) EXPECT_EQ(BitsToText(c.value), c.text) << c.value;
}

using TestWindowTest = ConsoleFixture;

// Vtest must be refreshed by UpdatePositionDisplay even while hidden, during a program and with
// Display_Pos unchecked. The three stored inputs, the output byte and each axis status are all
// shown through BitsToText.
TEST_F(TestWindowTest, ShowsInputsOutputsAndAxisStatusOnEveryTickEvenHidden) {
    WriteParameters();
    TControl_Unit& c = Start();
    EXPECT_EQ(Vtest->Caption(), "Vtest");
    EXPECT_EQ(Vtest->Label1.Caption(), "Data in");
    EXPECT_EQ(Vtest->Label2.Caption(), "Data out");
    EXPECT_EQ(Vtest->Label6.Caption(), "Axis 3");
    c.Session.StoreInputA(0x81);
    c.Session.StoreInputB(0x20);
    c.Session.StoreInputC(0x03);
    c.Outputs.SetByte(0x45);
    // Axis n gets status 1 << n, so axis 0 shows bit 0 and axis 3 shows 0000.1000.
    for (int n = 0; n < 4; ++n) c.Session.StoreAxisStatus(n, static_cast<uint8_t>(1 << n));
    c.Run.Change(RunEvent::ProgramStarts);  // the position labels are skipped, the window is not
    c.Display_Pos.SetChecked(false);
    c.UpdatePositionDisplay();
    EXPECT_EQ(Vtest->Data_in1.Caption(), "0000.0000-1000.0001");
    EXPECT_EQ(Vtest->Data_in2.Caption(), "0000.0000-0010.0000");
    EXPECT_EQ(Vtest->data_in3.Caption(), "0000.0000-0000.0011");
    EXPECT_EQ(Vtest->Data_out.Caption(), "0000.0000-0100.0101");
    EXPECT_EQ(Vtest->axis_0_status.Caption(), "0000.0000-0000.0001");
    EXPECT_EQ(Vtest->axis_3_status.Caption(), "0000.0000-0000.1000");
}

TEST_F(TestWindowTest, TheCancelButtonHidesTheWindow) {
    WriteParameters();
    Start();
    Vtest->Show();
    // BitBtn1 is the window's cancel button, and clicking it hides the window.
    Vtest->BitBtn1.Click();
    EXPECT_FALSE(Vtest->Visible());
}

using SerialTestWindowTest = ConsoleFixture;

TEST_F(SerialTestWindowTest, TextsThatAreNoIntegersCreateNothing) {
    WriteParameters();
    Start();
    // Each pair has one text that is not an integer: first the Com field, then the baud rate.
    for (auto [baud, com] : {std::pair{"19200", "x"}, std::pair{"fast", "2"}}) {
        Main->BaudRate.SetText(baud);
        Main->Com.SetText(com);
        // OpenPortClick throws on the bad text, and RunGuarded catches it and returns false. No
        // port object is created, and the caption keeps its initial "OpenPort".
        EXPECT_FALSE(RunGuarded([] { Main->OpenPortClick(); }));
        EXPECT_FALSE(Main->PortIsOpen());
        EXPECT_EQ(Main->Port(), nullptr);
        EXPECT_EQ(Main->OpenPort.Caption(), "OpenPort");
    }
}

// 12345 is refused with "Baudrate is not valid", leaving 19200 and no parity check. Com 0 opens
// nothing, but the window still counts the port as open and offers "CLOSE PORT". A second click
// deletes the port and shows "OPEN PORT".
TEST_F(SerialTestWindowTest, ARefusedBaudRateKeepsTheDefaultAndThePortCountsAsOpen) {
    WriteParameters();
    Start();
    Main->BaudRate.SetText("12345");
    Main->Com.SetText("0");  // port 0 opens nothing
    // Start-up dialogs are cleared so that shown[0] can only be the baud-rate message.
    dialogs.shown.clear();
    Main->OpenPort.Click();
    EXPECT_TRUE(Main->PortIsOpen());
    EXPECT_EQ(Main->OpenPort.Caption(), "CLOSE PORT");
    ASSERT_NE(Main->Port(), nullptr);
    EXPECT_EQ(Main->Port()->GetBaudrate(), 19200);
    EXPECT_FALSE(Main->Port()->GetCheckParity());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, "Baudrate is not valid");
    Main->OpenPort.Click();
    EXPECT_FALSE(Main->PortIsOpen());
    EXPECT_EQ(Main->Port(), nullptr);
    EXPECT_EQ(Main->OpenPort.Caption(), "OPEN PORT");
}

class MovementMenuTest : public ConsoleFixture {
protected:
    // Returns the captions of the Movements submenu in item order.
    static std::vector<std::string> Captions(TControl_Unit& c) {
        std::vector<std::string> captions;
        for (int i = 0; i < c.Movements->Count(); ++i) captions.push_back(c.Movements->Item(i).Caption());
        return captions;
    }
    // Returns the tags of the Movements submenu in item order.
    static std::vector<int> Tags(TControl_Unit& c) {
        std::vector<int> tags;
        for (int i = 0; i < c.Movements->Count(); ++i) tags.push_back(c.Movements->Item(i).Tag());
        return tags;
    }
};

// Items come in plus and minus pairs per axis, captioned from Letter_Ident. An empty letter gives
// "Axis_3", and an absent axis still gets its pair. Two rebuilds in a row still give 8 items. Tags
// are the axis number plus one, signed by direction: +X is 1 and -A is -4.
TEST_F(MovementMenuTest, OneItemPerAxisAndDirectionFromTheLettersEvenForAbsentAxes) {
    WriteParameters();
    TControl_Unit& c = Start();
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+A", "-A"}));
    c.Params.Axis[3].Letter_Ident = "";
    c.Params.Axis[2].Axis_Dir = 0;
    c.Axes[2].Present = false;
    c.BuildMovementMenu();
    c.BuildMovementMenu();
    EXPECT_EQ(Captions(c),
              (std::vector<std::string>{"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+Axis_3", "-Axis_3"}));
    EXPECT_EQ(Tags(c), (std::vector<int>{1, -1, 2, -2, 3, -3, 4, -4}));
}

TEST_F(MovementMenuTest, ShortcutsComeFromTheParametersAndTheFirstItemWins) {
    WriteParameters();
    TControl_Unit& c = Start();
    const TShortCut altUp = TextToShortCut("Alt+Up");
    const TShortCut altDown = TextToShortCut("Alt+Down");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.Movements->Item(i).ShortCut(), i % 2 == 0 ? altUp : altDown) << i;
    // With duplicates, FindShortCut returns the earliest item: +X for Alt+Up and -X for Alt+Down.
    EXPECT_EQ(c.MainMenu1.FindShortCut(altUp), &c.Movements->Item(0));
    EXPECT_EQ(c.MainMenu1.FindShortCut(altDown), &c.Movements->Item(1));
}

// The menu is rebuilt by the parameters road, which may itself run from a
// menu item: its items stay the same objects and only show new values.
TEST_F(MovementMenuTest, ARebuildKeepsTheItemsAndRewritesWhatTheyShow) {
    WriteParameters();
    TControl_Unit& c = Start();
    // A weak_ptr to each item's LifeToken expires once that item object is destroyed. If every
    // token is still alive, the rebuild reused the objects.
    std::vector<std::weak_ptr<const int>> alive;
    for (int i = 0; i < c.Movements->Count(); ++i) alive.push_back(c.Movements->Item(i).LifeToken());
    c.Params.Axis[1].Letter_Ident = "V";
    c.Params.Axis[1].Key_Dir_Neg = "Ctrl+F9";
    c.BuildMovementMenu();
    ASSERT_EQ(c.Movements->Count(), 8);
    for (size_t i = 0; i < alive.size(); ++i) EXPECT_FALSE(alive[i].expired()) << "item " << i << " was replaced";
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"+X", "-X", "+V", "-V", "+Z", "-Z", "+A", "-A"}));
    EXPECT_EQ(Tags(c), (std::vector<int>{1, -1, 2, -2, 3, -3, 4, -4}));
    // Item 3 is -V, axis 1's minus direction, so it carries the new Ctrl+F9.
    EXPECT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+F9")), &c.Movements->Item(3));
}

// A key text that does not parse leaves the item without a shortcut. After the second rebuild,
// Ctrl+K belongs to no item and DispatchMenuShortCut returns false, so no old binding outlives the
// rebuild. Shift+F9 now leads to +U.
TEST_F(MovementMenuTest, ARebuildLeavesNoShortcutOfTheOldItems) {
    WriteParameters();
    TControl_Unit& c = Start();
    for (Taxis_par& axis : c.Params.Axis) {
        axis.Key_Dir_Pos = "Ctrl+K";
        axis.Key_Dir_Neg = "no such key";
    }
    c.BuildMovementMenu();
    EXPECT_TRUE(c.Movements->Item(1).ShortCut().IsNone());
    ASSERT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+K")), &c.Movements->Item(0));
    c.Params.Axis[0].Letter_Ident = "U";
    for (Taxis_par& axis : c.Params.Axis) axis.Key_Dir_Pos = "Shift+F9";
    c.BuildMovementMenu();
    EXPECT_EQ(c.Movements->Count(), 8);
    EXPECT_EQ(c.Movements->Item(0).Caption(), "+U");
    EXPECT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("Ctrl+K")), nullptr);
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("Ctrl+K")));
    EXPECT_EQ(c.MainMenu1.FindShortCut(TextToShortCut("Shift+F9")), &c.Movements->Item(0));
}

}  // namespace
