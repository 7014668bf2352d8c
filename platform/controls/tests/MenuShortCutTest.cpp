/*
 * Checks how DispatchMenuShortCut finds the item for a key. Items are searched in menu order and
 * the first match acts. Modifiers must match exactly, and a disabled item or menu blocks the key.
 * Clearing, rebuilding or destroying a menu takes its keys away, even when the menu is rebuilt
 * from inside the handler being dispatched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Menu.h"
#include "ScriptedDialogs.h"

namespace {

// A menu bar like the console's: File, Movements (rebuilt at run time),
// Commands; every click is logged by caption.
class MenuFixture : public ::testing::Test {
protected:
    // Every item built with this handler logs its own caption, since the sender is the clicked
    // item.
    TNotifyEvent Log() {
        return [this](TComponent& sender) { clicks.push_back(static_cast<TMenuItem&>(sender).Caption()); };
    }

    void SetUp() override {
        TMenuItem& file = menu.Add("File");
        file.Add("Open", "Ctrl+O", Log());
        // Kept as a pointer so tests can fill this menu later; it lies before Commands, so its
        // items come first in menu order.
        movements = &menu.Add("Movements");
        TMenuItem& commands = menu.Add("Commands");
        commands.Add("Coolant OFF", "F3", Log());
        commands.Add("Reset", "F1", Log());
        commands.Add("Spindle FWD", "Ctrl+F2", Log());
    }

    ScriptedDialogs dialogs;
    TMainMenu menu;
    TMenuItem* movements = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(MenuFixture, TheFirstItemInMenuOrderWithTheShortCutActs) {
    movements->Add("+X", "F3", Log());  // same key as Coolant OFF, earlier in the menu
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("F3")));
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("F1")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"+X", "Reset"}));
}

TEST_F(MenuFixture, ModifiersMustMatchExactly) {
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("F2")));
    // Extra modifiers do not match, although an item with Ctrl+F2 exists.
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("Shift+Ctrl+F2")));
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Ctrl+F2")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Spindle FWD"}));
}

TEST_F(MenuFixture, RebuiltMenuLeavesNoStaleShortCuts) {
    // Building twice must leave only the second pair: Clear drops both the items and their keys.
    for (int build = 0; build < 2; ++build) {
        movements->Clear();
        movements->Add("+X", "Alt+Up", Log());
        movements->Add("-X", "Alt+Down", Log());
    }
    EXPECT_EQ(movements->Count(), 2);
    movements->Clear();
    movements->Add("+Y", "Alt+Right", Log());
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("Alt+Up")));
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Alt+Right")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"+Y"}));
}

TEST_F(MenuFixture, DisabledItemOrMenuDoesNotAct) {
    // Looks up the item without clicking it.
    TMenuItem* reset = menu.FindShortCut(TextToShortCut("F1"));
    ASSERT_NE(reset, nullptr);
    reset->SetEnabled(false);
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("F1")));
    reset->SetEnabled(true);
    // A disabled parent menu blocks its enabled child as well.
    reset->ParentItem()->SetEnabled(false);
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("F1")));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuFixture, AHandlerMayRebuildTheMenuItWasChosenFrom) {
    // The first dispatch runs this handler, which destroys its own item and adds a new one with
    // the same key; the second dispatch reaches the new item, so only "rebuilt" is logged.
    movements->Add("+X", "Alt+Up", [this](TComponent&) {
        movements->Clear();
        movements->Add("rebuilt", "Alt+Up", Log());
    });
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Alt+Up")));
    EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Alt+Up")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"rebuilt"}));
}

TEST_F(MenuFixture, MenuGoneTakesItsShortCutsWithIt) {
    {
        // Its keys work only while this second menu exists.
        TMainMenu other;
        other.Add("Other").Add("Open elsewhere", "Ctrl+N", Log());
        EXPECT_TRUE(DispatchMenuShortCut(TextToShortCut("Ctrl+N")));
    }
    EXPECT_FALSE(DispatchMenuShortCut(TextToShortCut("Ctrl+N")));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Open elsewhere"}));
}

}  // namespace
