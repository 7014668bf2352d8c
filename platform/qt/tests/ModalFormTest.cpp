#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Application.h"
#include "Controls.h"
#include "QtTestSupport.h"
#include "ScriptedDialogs.h"
#include "Views.h"

namespace {

// The longest a test's modal window stays open when what should end it never comes.
constexpr int kModalBoundMs = 5000;

class ModalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ok.SetCaption("OK");
        ok.SetModalResult(ModalResult::OK);
        auto* layout = new QVBoxLayout(View(dialog));
        layout->addWidget(View(ok));
    }

    TForm dialog{"VParameters_Axis", "Axis"};
    TButton ok{&dialog, "BitBtn1"};
};

// Timers go on inside the nested loop: the operator presses OK on the
// third tick. Should the ticks stop, the window is closed after a time
// bound and the result is Cancel.
TEST_F(ModalFixture, NestedLoopReturnsTheButtonsResult) {
    TTimer ticker;
    ticker.SetEnabled(false);
    ticker.SetInterval(10);
    int ticks = 0;
    QPushButton* button = View(ok);
    ticker.OnTimer = [&](TComponent&) {
        if (++ticks == 3) button->click();
    };
    ticker.SetEnabled(true);
    QTimer::singleShot(kModalBoundMs, View(dialog), [this] { View(dialog)->close(); });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::OK);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(View(dialog)->isVisible());
    EXPECT_GE(ticks, 3);
}

TEST_F(ModalFixture, WindowShownModalWhileRunning) {
    bool modalWhileShown = false;
    QTimer::singleShot(20, View(dialog), [&] {
        modalWhileShown = View(dialog)->isVisible() && View(dialog)->windowModality() == Qt::ApplicationModal;
        View(dialog)->close();  // the window's close button
    });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    EXPECT_TRUE(modalWhileShown);
}

TEST_F(ModalFixture, ErrorInsideTheModalLoopEndsOnlyItsHandler) {
    TButton failing(&dialog, "Axis_0");
    failing.OnClick = [](TComponent&) { throw std::runtime_error("broken"); };
    ScriptedDialogs dialogs;  // the error box, recorded instead of shown
    QTimer::singleShot(20, View(dialog), [&] {
        failing.Click();
        ok.Click();
    });
    EXPECT_EQ(dialog.ShowModal(), ModalResult::OK);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "broken");
}

TEST(FormWindow, FollowsVisibleAndCaption) {
    TForm form("Vtest", "Vtest");
    int activations = 0;
    form.OnActivate = [&](TComponent&) { ++activations; };
    QWidget* window = View(form);
    EXPECT_FALSE(window->isVisible());
    form.Show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(WaitUntil([&] { return activations > 0; }));
    EXPECT_EQ(window->windowTitle(), "Vtest");
    form.SetCaption("PROG.NC");
    EXPECT_EQ(window->windowTitle(), "PROG.NC");
    window->close();  // not the main form: hidden
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(window->isVisible());
}

// The main window's close button ends the program while other windows of it
// are open: they are not asked, and the loop ends however they would answer.
TEST(FormWindow, ClosingTheMainWindowEndsTheProgramWithOtherWindowsShown) {
    TForm main("Control_Unit", "Tavrel MC");
    TForm plot("VGraphicsXYZ", "Graphics XYZ");
    TForm interpreter("VRunMDI", "2");
    Application().CreateForm(main);
    bool closed = false;
    main.OnClose = [&](TComponent&, TCloseAction&) { closed = true; };
    for (TForm* other : {&plot, &interpreter}) {
        View(*other);
        other->Show();
        ASSERT_TRUE(View(*other)->isVisible());
    }
    QTimer::singleShot(20, View(main), [&] { View(main)->close(); });
    bool bounded = false;
    QTimer::singleShot(kModalBoundMs, View(main), [&] {
        bounded = true;
        QCoreApplication::exit(0);
    });
    Application().Run();
    EXPECT_FALSE(bounded) << "the program went on after its main window was closed";
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(View(main)->isVisible());
    Application().Reset();
}

}  // namespace
