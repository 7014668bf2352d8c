// The interpreter window, the offsets window and the test windows on
// screen (offscreen), with
// the real console against the simulated controller: "Show Prog" and RUN
// bring the interpreter window up, which shows the decoded block's words,
// the block before and the next, and the modal state; each window fits a
// 1280x800 screen with its widest values whole.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InterpreterWindowLayout.h"
#include "JogHomingSupport.h"
#include "MainWindowLayout.h"
#include "NamedCases.h"
#include "Offsets.h"
#include "ProgramMachine.h"
#include "Views.h"
#include "WindowGeometry.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

std::string Shown(TEdit& edit) { return View(edit)->text().toStdString(); }

// Looks the label up by its object name under the interpreter window; if it is not there, a
// placeholder string comes back instead of a null dereference, so a failed PumpUntil on the modal
// line still prints something readable.
std::string ModalLine() {
    auto* line = View(*VRunMDI)->findChild<QLabel*>("ModalState");
    return line ? line->text().toStdString() : "(no modal state line)";
}

// What the window showed while one block was the active one.
struct Registers {
    // The field order matches the brace list in RegistersOnScreen, so a new field needs its edit
    // added at the same place there.
    std::string active, next, n, x, xLast, xNext, y, g, gLast, f, s, nNext;
};

// Each value is read through Shown, from the widget, so it is the text the window displayed rather
// than the edit's stored text.
Registers RegistersOnScreen() {
    TVRunMDI& w = *VRunMDI;
    return {Shown(w.ActiveLine), Shown(w.NextLine), Shown(w.Ncode), Shown(w.Xaxis), Shown(w.Xlast), Shown(w.Xnext),
            Shown(w.Yaxis),      Shown(w.Gcode),    Shown(w.Glast), Shown(w.Fcode), Shown(w.Scode), Shown(w.Nnext)};
}

using InterpreterWindow = ProgramMachine;

// The registers are checked while N20 is active rather than after the run, since by then the
// window has moved on to N30. With G91, N20's X2 adds to N10's X10, so X reads 12, and Y and F
// carry over from N10.
TEST_F(InterpreterWindow, ShowProgAndRunBringItUpWithTheDecodedBlocksWordsAndTheModalState) {
    TControl_Unit& c = StartConnected();
    LayOutMainWindow(c);
    c.Show();
    Open(c, "N10 G01 X10 Y5 F600 S1200\r\nN20 G91 X2\r\nN30 Y1\r\n");
    c.Show_prog_Check.SetChecked(true);
    EXPECT_FALSE(View(*VRunMDI)->isVisible());
    Registers during{};
    bool shownDuringTheRun = false;
    // The watcher takes its snapshot once, when the active line first reads N20, and records at
    // that moment whether the window was on screen.
    jogtest::Watcher whileN20([&] {
        if (View(VRunMDI->ActiveLine)->text() != "N20 G91 X2") return false;
        during = RegistersOnScreen();
        shownDuringTheRun = View(*VRunMDI)->isVisible();
        return true;
    });
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(whileN20.Done());
    EXPECT_TRUE(shownDuringTheRun);
    EXPECT_EQ(during.next, "N30 Y1");
    EXPECT_EQ(during.n, "20");
    EXPECT_EQ(during.nNext, "30");
    EXPECT_EQ(during.x, "12");  // incremental from X10
    EXPECT_EQ(during.xLast, "10");
    EXPECT_EQ(during.xNext, "12");
    EXPECT_EQ(during.y, "5");
    EXPECT_EQ(during.g, "91");
    EXPECT_EQ(during.gLast, "01");
    EXPECT_EQ(during.f, "600");
    EXPECT_EQ(during.s, "1200");
    // The run ended in incremental mode, still feeding.
    EXPECT_TRUE(PumpUntil([] { return ModalLine() == "G01 G17 G91 G64 G98 G49"; })) << ModalLine();
    // The close button hides the window again; it is not left visible after the run.
    VRunMDI->BitBtn1.Click();
    EXPECT_FALSE(View(*VRunMDI)->isVisible());
}

// Even when hidden, the window is fed during the run: its X register ends holding the program's
// X1.
TEST_F(InterpreterWindow, WithoutShowProgARunLeavesItHidden) {
    TControl_Unit& c = StartConnected();
    LayOutMainWindow(c);
    Open(c, "G01 X1 F600\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_FALSE(View(*VRunMDI)->isVisible());
    EXPECT_EQ(VRunMDI->Xaxis.Text(), "1");
}

// The register edits and the queue must be read-only, while the search box stays editable.
TEST_F(InterpreterWindow, TheOperatorCannotTypeIntoTheRegistersOrTheQueue) {
    TControl_Unit& c = StartConnected();
    LayOutMainWindow(c);
    for (TEdit* e : {&VRunMDI->Fcode, &VRunMDI->Xnext, &VRunMDI->Gcode, &VRunMDI->ActiveLine})
        EXPECT_TRUE(View(*e)->isReadOnly()) << e->Name();
    EXPECT_FALSE(View(VRunMDI->Search_window)->isReadOnly());
    VRunMDI->editMDI.Lines().Add("N10 X1");
    QAbstractItemModel* queue = View(VRunMDI->editMDI)->model();
    // Lines added to editMDI do not show up in the list view's model at once, so the test pumps
    // until the row is there before checking its flags.
    ASSERT_TRUE(PumpUntil([&] { return queue->rowCount() == 1; }));
    EXPECT_FALSE(queue->flags(queue->index(0, 0)) & Qt::ItemIsEditable);
}

// The windows besides the main window, each with its widest values.
struct SmallWindow {
    const char* name;
    std::function<TForm&()> form;
    std::function<void()> widestValues;
};

class SmallWindowOnScreen : public SimulatedMachine, public ::testing::WithParamInterface<SmallWindow> {};

// Each window must fit in 1280 pixels of width and in 800 less 40 pixels of height. LayoutFaults
// is compared with an empty list so that a failure prints every fault found.
TEST_P(SmallWindowOnScreen, FitsTheScreenWithEveryControlInsideApartAndWhole) {
    WriteParameters();
    TControl_Unit& c = Start();
    LayOutMainWindow(c);
    TForm& form = GetParam().form();
    form.Show();
    GetParam().widestValues();
    QWidget* window = View(form);
    // Settle runs after the widest values are set, so the sizes measured are those of the filled
    // window.
    geometry::Settle(*window);
    EXPECT_LE(window->width(), 1280);
    EXPECT_LE(window->height(), 800 - 40);
    EXPECT_EQ(geometry::LayoutFaults(form), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SmallWindowOnScreen,
    ::testing::Values(
        SmallWindow{"Interpreter", []() -> TForm& { return *VRunMDI; },
                    [] {
                        TVRunMDI& w = *VRunMDI;
                        // For each of four axis slots, the word, the value from the block before
                        // and the next value all get a long negative fraction.
                        for (int n = 0; n < 4; ++n)
                            for (TEdit* e : {w.AxisWord(n), w.AxisLast(n), w.AxisNext(n)})
                                e->SetText("-0.000694444444444444");
                        for (TEdit* e : {&w.Fcode, &w.Fnext, &w.Scode, &w.Pcode, &w.Kcode, &w.Rcode})
                            e->SetText("-12345.6789");
                        w.ActiveLine.SetText("N1000 G01 X-123.456 Y-123.456 Z-12.345 F1500");
                        w.EditSize.SetCaption("100000 lines");
                    }},
        SmallWindow{"Offsets", []() -> TForm& { return *Offsets; },
                    [] {
                        // Each of the four axes gets a fixture value and five work offsets, and
                        // every tool gets a length, all with the widest value.
                        for (int a = 0; a < 4; ++a) {
                            Offsets->Fixture(a).SetText("-12345.6789");
                            for (int s = 0; s < 5; ++s) Offsets->WorkOffset(s, a).SetText("-12345.6789");
                        }
                        for (int tool = 1; tool <= kToolCount; ++tool) Offsets->Length(tool).SetText("-12345.6789");
                        // Ticking the sensor check, showing Panel3 and setting the progress
                        // caption puts the sensor controls into the layout that is checked.
                        Offsets->SensorCheck.SetChecked(true);
                        Offsets->Panel3.Show();
                        Offsets->SensorProgress.SetCaption("In Progress");
                    }},
        SmallWindow{"InputOutputTest", []() -> TForm& { return *Vtest; }, [] {}},
        SmallWindow{"SerialTest", []() -> TForm& { return *Main; },
                    [] {
                        // The serial test form is given a six-digit baud rate and a three-digit
                        // port number.
                        Main->BaudRate.SetText("115200");
                        Main->Com.SetText("255");
                    }}),
    CaseName{});

}  // namespace
