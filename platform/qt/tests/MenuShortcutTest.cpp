#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "Controls.h"
#include "QtTestSupport.h"
#include "Views.h"

namespace {

// The main window with a menu and a focused edit, and a second window.
class ShortcutFixture : public ::testing::Test {
protected:
    TNotifyEvent Log() {
        return [this](TComponent& sender) { clicks.push_back(static_cast<TMenuItem&>(sender).Caption()); };
    }

    void SetUp() override {
        TMenuItem& commands = menu.Add("Commands");
        commands.Add("Run Program", "Ctrl+R", Log());
        commands.Add("Reset", "F1", Log());
        movements = &menu.Add("Movements");
        auto* layout = new QVBoxLayout(View(main));
        layout->setMenuBar(View(menu));
        layout->addWidget(View(edit));
        new QVBoxLayout(View(other));
        View(other)->layout()->addWidget(View(otherEdit));
        main.Show();
        other.Show();
    }
    void TearDown() override {
        other.Hide();
        main.Hide();
    }

    TForm main{"Control_Unit", "Tavrel MC"};
    TMainMenu menu{"MainMenu1"};
    TMenuItem* movements = nullptr;
    TEdit edit{&main, "Tman_vel"};
    TForm other{"VRunMDI", "RunMDI"};
    TEdit otherEdit{&other, "editMDI"};
    std::vector<std::string> clicks;
};

TEST_F(ShortcutFixture, ShortcutFromAFocusedEditReachesTheMenuNotTheEdit) {
    QLineEdit* lineEdit = View(edit);
    lineEdit->setFocus();
    QTest::keyClick(lineEdit, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(lineEdit, Qt::Key_F1);
    QTest::keyClicks(lineEdit, "r");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Run Program", "Reset"}));
    EXPECT_EQ(edit.Text(), "r");  // plain keys still type
}

TEST_F(ShortcutFixture, ShortcutWorksFromAnotherNonModalWindow) {
    QTest::keyClick(View(otherEdit), Qt::Key_F1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Reset"}));
    EXPECT_EQ(otherEdit.Text(), "");
}

TEST_F(ShortcutFixture, FirstItemInMenuOrderActsAndRebuiltMenusLeaveNothingBehind) {
    movements->Add("+X", "Ctrl+R", Log());  // later in menu order than Run Program
    for (int build = 0; build < 2; ++build) {
        movements->Clear();
        movements->Add("+X", "Alt+Up", Log());
    }
    ASSERT_TRUE(WaitUntil([&] { return View(menu)->actions().size() == 2; }));
    QTest::keyClick(View(edit), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(View(edit), Qt::Key_Up, Qt::AltModifier);
    movements->Clear();
    QTest::keyClick(View(edit), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Run Program", "+X"}));
}

TEST_F(ShortcutFixture, MenusRestWhileAModalWindowIsOpen) {
    TForm dialog("VParameters_Axis", "Axis");
    TEdit keyEdit(&dialog, "Key_Dir_Pos");
    std::string captured;
    keyEdit.OnKeyDown = [&](TComponent&, const TShortCut& key) { captured = ShortCutToText(key); };
    (new QVBoxLayout(View(dialog)))->addWidget(View(keyEdit));
    QTimer::singleShot(20, View(dialog), [&] {
        QTest::keyClick(View(keyEdit), Qt::Key_F1);
        QTest::keyClick(View(keyEdit), Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
        dialog.SetModalResult(ModalResult::OK);
    });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::OK);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(captured, "Shift+Alt+Up");
}

TEST_F(ShortcutFixture, MenuBarShowsItemsAndClicksThem) {
    QMenuBar* bar = View(menu);
    ASSERT_EQ(bar->actions().size(), 2);
    QMenu* commands = bar->actions()[0]->menu();
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->actions().size(), 2);
    EXPECT_EQ(commands->actions()[0]->text(), "Run Program\tCtrl+R");
    commands->actions()[1]->trigger();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Reset"}));
}

// An item's handler that changes the menus and waits in a nested loop (a
// modal window, a delay): the menu and the action it was chosen from are
// below it on the stack and must outlive it, so the bar is rebuilt only
// once the handler has returned.
TEST_F(ShortcutFixture, TheBarIsRebuiltOnlyAfterTheHandlerThatChangedItHasReturned) {
    QMenuBar* bar = View(menu);
    bool rebuiltMeanwhile = true;
    bool handlerRan = false;
    menu.Item(0).Add("Parameters", "Ctrl+P", [&](TComponent&) {
        const QPointer<QMenu> chosenFrom = bar->actions()[0]->menu();
        movements->Add("+U", "Alt+Up", Log());
        // Zero-time timers fire in order: once this one has, a rebuild
        // queued by the change above would have run too.
        bool later = false;
        QTimer::singleShot(0, [&] { later = true; });
        ASSERT_TRUE(WaitUntil([&] { return later; }));
        // Movements, still empty on the bar, is no menu yet.
        rebuiltMeanwhile =
            chosenFrom.isNull() || bar->actions()[0]->menu() != chosenFrom || bar->actions()[1]->menu() != nullptr;
        handlerRan = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return bar->actions()[0]->menu()->actions().size() == 3; }));
    bar->actions()[0]->menu()->actions()[2]->trigger();
    ASSERT_TRUE(handlerRan);
    EXPECT_FALSE(rebuiltMeanwhile);
    ASSERT_TRUE(WaitUntil([&] { return bar->actions()[1]->menu() && bar->actions()[1]->menu()->actions().size() == 1; }))
        << "the change made by the handler never reached the bar";
    bar->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_EQ(clicks, (std::vector<std::string>{"+U"}));
}

}  // namespace
