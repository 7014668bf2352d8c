/*
 * Builds the digitizing window's Qt layout from its console controls, left to right: the labelled
 * settings, the choice boxes above the action buttons, and the file buffers. Every helper creates
 * fresh widgets or layouts and hands them to a parent, which then owns them. A window that already
 * has a layout is returned unchanged, so only the first call builds anything.
 */
#include "DigitizeWindowLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "LayoutParts.h"
#include "VDigitize.h"
#include "Views.h"

using layout::FixedFont;
using layout::KeepPlaceWhenHidden;
using layout::WideEnoughFor;

namespace {

// Label over edit, two columns; edits a pattern hides keep their place so
// the others do not move under the pointer.
QGroupBox* Settings(TVDigitize& w) {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    for (int n = 0; n < TVDigitize::kLabelledEdits; ++n) {
        const TVDigitize::LabelledEdit& e = w.LabelledEdits[n];
        // Each edit takes two rows, label then edit; edit 3 gets column 1, with its label in row 2
        // and the edit in row 3.
        const int row = (n / 2) * 2, column = n % 2;
        grid->addWidget(View(*e.label), row, column);
        QLineEdit* edit = View(*e.edit);
        WideEnoughFor(*edit, n == 0 ? "ProgName-0000" : "-00000.0000");
        KeepPlaceWhenHidden(*edit);
        grid->addWidget(edit, row + 1, column);
    }
    // The last used row is at most kLabelledEdits, so this stretch row sits below them all and
    // gathers spare height.
    grid->setRowStretch(TVDigitize::kLabelledEdits + 1, 1);
    return box;
}

QGroupBox* Choices(TGroupBox& group, std::initializer_list<TCheckBox*> boxes) {
    QGroupBox* box = View(group);
    auto* column = new QVBoxLayout(box);
    for (TCheckBox* check : boxes) {
        KeepPlaceWhenHidden(*View(*check));
        column->addWidget(View(*check));
    }
    return box;
}

QWidget* ChoicesAndButtons(TVDigitize& w) {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Choices(w.PatternBox, {&w.CheckContour, &w.CheckSurface, &w.CheckMultiple}), 0, 0);
    grid->addWidget(Choices(w.PlaneBox, {&w.XY, &w.XZ, &w.YZ}), 0, 1);
    grid->addWidget(Choices(w.DirectionBox, {&w.CW, &w.CCW}), 1, 0);
    grid->addWidget(Choices(w.LineDirectionBox, {&w.Xdir, &w.Ydir}), 1, 1);
    grid->addWidget(Choices(w.FileBox, {&w.CheckNC, &w.CheckMCL, &w.CheckDXF, &w.CheckTXT}), 2, 0);
    // Top-aligned so the checkbox stays level with the top of the file box.
    grid->addWidget(View(w.AddOffset), 2, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    for (TButton* button : {&w.Start, &w.Save, &w.SaveData}) {
        View(*button)->setMinimumSize(110, 34);
        buttons->addWidget(View(*button));
    }
    // The buttons span both columns below the boxes; row 4's stretch keeps everything above packed
    // at the top.
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return panel;
}

// The buffers of the ticked files side by side; an unticked one gives its
// room to the others.
QWidget* Buffers(TVDigitize& w) {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (TRichEdit* buffer : {&w.DataNC, &w.DataMCL, &w.DataDXF, &w.DataTXT}) {
        QListView* view = View(*buffer);
        FixedFont(*view, 9, false);
        view->setMinimumWidth(150);
        // Equal stretch shares the width among the buffers; 150 pixels is the least any gets.
        row->addWidget(view, 1);
    }
    return panel;
}

// About the design size of the window; where it stands is the console's
// placement's.
void DesignSize(QWidget& window) { window.resize(1180, 600); }

}  // namespace

QWidget* LayOutDigitizeWindow(TVDigitize& w) {
    QWidget* window = View(w);
    if (window->layout()) return window;
    auto* whole = new QHBoxLayout(window);
    whole->addWidget(Settings(w));
    whole->addWidget(ChoicesAndButtons(w));
    // Only the buffers stretch, so extra window width goes to them.
    whole->addWidget(Buffers(w), 1);
    DesignSize(*window);
    return window;
}
