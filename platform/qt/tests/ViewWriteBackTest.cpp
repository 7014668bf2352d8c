/*
 * Checks that each control's Qt widget follows changes made from code and that operator input on
 * the widget writes back to the control and runs its handlers. The fixture shows a form whose view
 * carries a vertical layout. Each test builds controls on that form, takes their widget from View
 * and places it in the layout. It then drives one side, either the widget (QTest keys and clicks,
 * signals, model setData) or the control's setters, and checks the other. Rich edit lists are
 * polled with WaitUntil because their row counts are checked only after waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "Controls.h"
#include "QtTestSupport.h"
#include "ViewBinding.h"
#include "Views.h"

namespace {

// A shown window holding the controls under test.
class ViewFixture : public ::testing::Test {
protected:
    // Adds the widget to the fixture's layout and hands back the same pointer, so a test can place
    // a view and keep it in one expression; the layout exists only after SetUp.
    template <class W>
    W* Place(W* widget) {
        layout->addWidget(widget);
        return widget;
    }
    void SetUp() override {
        // The layout is put on the form's view before the form is shown, so widgets placed later
        // become children of a visible window; Qt makes that widget the layout's owner.
        layout = new QVBoxLayout(View(form));
        form.Show();
    }
    void TearDown() override { form.Hide(); }

    TForm form{"Control_Unit", "Tavrel MC"};
    QVBoxLayout* layout = nullptr;
};

TEST_F(ViewFixture, TypedTextReachesTheEditAndCodeTextReachesTheWidget) {
    TEdit edit(&form, "Tcutting_feed");
    std::vector<std::string> changes;
    // OnChange fires once per change, so typing records each intermediate text.
    edit.OnChange = [&](TComponent&) { changes.push_back(edit.Text()); };
    QLineEdit* lineEdit = Place(View(edit));

    // keyClicks sends one key at a time, so "12" reaches the control as "1" and then "12".
    QTest::keyClicks(lineEdit, "12");
    EXPECT_EQ(edit.Text(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));

    // A text set from code also runs OnChange, once, making the third entry.
    edit.SetText("100");
    EXPECT_EQ(lineEdit->text(), "100");
    EXPECT_EQ(changes.size(), 3u);  // no echo from the widget
    EXPECT_EQ(View(edit), lineEdit);  // one view per control
}

// A label whose text changes many times a second (a position) gets its new
// text and nothing else: no event for a tool tip that stayed the same.
TEST_F(ViewFixture, ANewCaptionLeavesTheToolTipAlone) {
    TLabel label(&form, "Label_X");
    label.SetHint("Machine position");
    QLabel* widget = Place(View(label));
    int toolTipChanges = 0;
    // The hook sees every event the label receives and returns false so the label still handles
    // it; the bool comparison adds 1 only for ToolTipChange.
    new views::EventHook(widget, [&](QEvent& event) {
        toolTipChanges += event.type() == QEvent::ToolTipChange;
        return false;
    });
    // Three new captions with an unchanged hint must raise no tool tip event at all.
    for (const char* caption : {"1.000", "1.001", "1.002"}) label.SetCaption(caption);
    EXPECT_EQ(widget->text(), "1.002");
    EXPECT_EQ(toolTipChanges, 0);
    // Only a real change of hint may raise a ToolTipChange, exactly one.
    label.SetHint("Work position");
    EXPECT_EQ(widget->toolTip(), "Work position");
    EXPECT_EQ(toolTipChanges, 1);
}

TEST_F(ViewFixture, AHiddenEditShowsTheTextSetWhileItWasHidden) {
    TEdit edit(&form, "ServiceCount");
    QLineEdit* lineEdit = Place(View(edit));
    // Text and read-only state change both before and during the hidden spell; after Show the
    // widget must carry the last values, "23.6" and editable.
    edit.SetText("23.5");
    edit.SetReadOnly(true);
    edit.Hide();
    edit.SetText("23.6");
    edit.SetReadOnly(false);
    EXPECT_FALSE(lineEdit->isVisible());
    edit.Show();
    EXPECT_TRUE(lineEdit->isVisible());
    EXPECT_EQ(lineEdit->text(), "23.6");
    EXPECT_FALSE(lineEdit->isReadOnly());
}

TEST_F(ViewFixture, KeyPressHandlerCanReplaceOrDropTypedCharacters) {
    TEdit edit(&form, "Max_X");
    // The key arrives by reference: assigning replaces the character and 0 drops it, so "1,5q"
    // becomes '1', '.', '5' and nothing, giving "1.5".
    edit.OnKeyPress = [](TComponent&, char& key) {
        if (key == ',') key = '.';
        if (key == 'q') key = 0;
    };
    QLineEdit* lineEdit = Place(View(edit));
    QTest::keyClicks(lineEdit, "1,5q");
    EXPECT_EQ(edit.Text(), "1.5");
    EXPECT_EQ(lineEdit->text(), "1.5");
}

TEST_F(ViewFixture, CheckBoxClickedFiresOnClickOnceEitherWay) {
    TCheckBox box(&form, "CheckErrorList");
    box.SetCaption("Show Error");
    int clicks = 0;
    box.OnClick = [&](TComponent&) { ++clicks; };
    QCheckBox* widget = Place(View(box));
    EXPECT_EQ(widget->text(), "Show Error");

    // click() toggles the box and emits clicked, which the control reports as one OnClick.
    widget->click();  // as the operator's click: clicked() follows
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    // Unchecking from code also runs OnClick, so the count reaches 2 whichever side changed it.
    box.SetChecked(false);
    EXPECT_FALSE(widget->isChecked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ViewFixture, ButtonReportsPressReleaseAndClickInOrder) {
    TButton button(&form, "BAxis_0_for");
    button.SetCaption("X+");
    std::vector<std::string> events;
    button.OnMouseDown = [&](TComponent&, TMouseButton) { events.push_back("down"); };
    button.OnMouseUp = [&](TComponent&, TMouseButton) { events.push_back("up"); };
    button.OnClick = [&](TComponent&) { events.push_back("click"); };
    QPushButton* widget = Place(View(button));
    EXPECT_EQ(widget->text(), "X+");
    // mouseClick sends a press and then a release; the control must report them in that order and
    // the click last.
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));

    button.SetVisible(false);
    EXPECT_TRUE(widget->isHidden());
    // Disabling while hidden and then showing again must leave the widget disabled: visibility and
    // enabled state are kept apart.
    button.SetEnabled(false);
    button.SetVisible(true);
    EXPECT_FALSE(widget->isHidden());
    EXPECT_FALSE(widget->isEnabled());
}

TEST_F(ViewFixture, ComboBoxChoiceAndTypingWriteBack) {
    TComboBox ports(&form, "ComPort");
    int changes = 0;
    ports.OnChange = [&](TComponent&) { ++changes; };
    // Items and text are set before the view exists, so the widget built afterwards must start
    // with all three items and "4" current.
    ports.SetItems({"3", "4", "None"});
    ports.SetText("4");
    QComboBox* widget = Place(View(ports));
    EXPECT_EQ(widget->count(), 3);
    EXPECT_EQ(widget->currentText(), "4");

    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand to stand for the operator picking "None".
    widget->setCurrentIndex(2);
    emit widget->activated(2);
    EXPECT_EQ(ports.Text(), "None");
    widget->lineEdit()->clear();
    QTest::keyClicks(widget->lineEdit(), "7");
    EXPECT_EQ(ports.Text(), "7");
    // "7" is not among the items, so the control reports no item index.
    EXPECT_EQ(ports.ItemIndex(), -1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ViewFixture, PageControlShowsSheetsAndTheOperatorsChoice) {
    TPageControl pages(&form, "Tparameters");
    // Sheets are created with the page control and become tabs in creation order, index 0 holding
    // the first sheet's view.
    TTabSheet general(pages, "General");
    general.SetCaption("General");
    TTabSheet inputs(pages, "Inputs");
    inputs.SetCaption("Gen. Inputs");
    QTabWidget* tabs = Place(View(pages));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Gen. Inputs");
    EXPECT_EQ(tabs->widget(0), View(general));

    // A tab chosen on the widget writes back the active page; SetActivePage from code moves the
    // widget's current tab.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages.ActivePage(), &inputs);
    pages.SetActivePage(&general);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(ViewFixture, RichEditViewTakesAMillionLinesAndWritesEditsBack) {
    TRichEdit program(&form, "Program_list");
    QListView* list = Place(View(program));
    // A million lines are added from code, and the row count is checked only after WaitUntil polls
    // until the model reaches that count.
    for (int i = 0; i < 1000000; ++i) program.Lines().Add("G1 X" + std::to_string(i));
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 1000000; }));
    EXPECT_EQ(list->model()->data(list->model()->index(999999, 0)).toString(), "G1 X999999");

    // An edit made through the model reaches the control's line at once, with no wait.
    list->model()->setData(list->model()->index(2, 0), "G0 Z5");
    EXPECT_EQ(program.Lines()[2], "G0 Z5");

    program.Lines().Delete(0);
    program.Lines().Clear();
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 0; }));

    // Once the control is read-only, rows added afterwards carry no editable flag.
    program.SetReadOnly(true);
    program.Lines().Add("M30");
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 1; }));
    EXPECT_FALSE(list->model()->flags(list->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
}

// A 21 MB line once kept the window thread busy for 50 s laying it out.
TEST_F(ViewFixture, RichEditViewShowsAHugeLineShortenedAndLeavesItWhole) {
    TRichEdit program(&form, "Program_list");
    QListView* list = Place(View(program));
    // 21 * 1024 * 1024 = 22,020,096 spaces between "G01" and "X1". The row shows the control's
    // shortened ShownLine and refuses edits, the next row stays editable, and the stored line
    // keeps every character.
    const std::string huge = "G01" + std::string(21 * 1024 * 1024, ' ') + "X1";
    program.Lines().Assign({huge, "M30"});
    ASSERT_TRUE(WaitUntil([&] { return list->model()->rowCount() == 2; }));
    const QModelIndex hugeRow = list->model()->index(0, 0);
    EXPECT_EQ(list->model()->data(hugeRow).toString(), QString::fromStdString(program.ShownLine(0)));
    EXPECT_FALSE(list->model()->flags(hugeRow).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(list->model()->setData(hugeRow, "G00 X0"));
    EXPECT_TRUE(list->model()->flags(list->model()->index(1, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(program.Lines()[0], huge);
}

TEST_F(ViewFixture, ViewGoesWithItsControl) {
    // The control lives in a unique_ptr so the test can destroy it partway, and the QPointer turns
    // null once the widget itself is deleted.
    auto label = std::make_unique<TLabel>(&form, "Laxis0");
    label->SetCaption("X");
    label->SetAlignment(TAlignment::Right);
    QPointer<QLabel> widget = Place(View(*label));
    EXPECT_EQ(widget->text(), "X");
    EXPECT_TRUE(widget->alignment().testFlag(Qt::AlignRight));
    // Destroying the control hides its widget at once, while the widget's deletion waits for a
    // later event.
    label.reset();
    EXPECT_TRUE(widget->isHidden());
    // Deleted later (outside the handler that may have freed the control);
    // with no main loop running here, deliver that by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

// Focus given from code reaches the widget and brings its window to the
// front, over the window that was active; a hidden window cannot take it.
TEST_F(ViewFixture, FocusFromCodeActivatesTheWindowAndFocusesTheWidget) {
    TForm offsets("Offsets", "Offsets");
    TButton ok(&offsets, "BitBtn1");
    // A second form whose button sits in its own layout; the form is still hidden here.
    auto* okLayout = new QVBoxLayout(View(offsets));
    okLayout->addWidget(View(ok));
    // The window is hidden, so focus from code is refused.
    EXPECT_FALSE(ok.SetFocus());
    offsets.Show();
    // The fixture's form is made active first, so the next step has to move activation over to the
    // other window.
    ASSERT_TRUE(form.SetFocus());
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == View(form); }));

    // Focusing the button must activate its window and give the button the application's focus.
    EXPECT_TRUE(ok.SetFocus());
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == View(offsets); }));
    EXPECT_EQ(QApplication::focusWidget(), View(ok));
    offsets.Hide();
}

}  // namespace
