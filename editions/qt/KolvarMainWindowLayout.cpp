/*
 * Builds the earlier edition's main window in Qt from the console's controls. A machine column and
 * a program column stand side by side, with the jog and spindle row below and the function keys
 * along the bottom. Before that it lays out the offsets and parameters windows when they exist,
 * and the secondary windows. Afterwards it shrinks the current console's panels to nothing,
 * applies the colours and places the other windows beside the main one. Position fitting and
 * colouring are registered to run again on later changes.
 */
#include "KolvarMainWindowLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QListView>
#include <QMenuBar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "ControlUnit.h"
#include "KolvarWindowsLayout.h"
#include "Offsets.h"
#include "Vparameters.h"
#include "LayoutParts.h"
#include "MainWindowLayout.h"
#include "PositionColumns.h"
#include "Views.h"
#include "WindowPlacement.h"

using layout::Bold;
using layout::KeepPlaceWhenHidden;
using layout::Row;
using layout::WideEnoughFor;

namespace {

QLabel* Legend(const char* text) {
    auto* label = new QLabel(text);
    // Centred and bottom-aligned, so the legend sits right on top of the control added below it.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

// A button with its legend above it.
QVBoxLayout* Legended(const char* legend, QWidget* button) {
    auto* column = new QVBoxLayout;
    column->addWidget(Legend(legend));
    column->addWidget(button);
    return column;
}

// Axes, link state, status line.
QVBoxLayout* MachineColumn(TControl_Unit& c) {
    LayOutAxisDisplay(c);
    auto* column = new QVBoxLayout;
    column->addWidget(View(c.Panel_Axis), 1);
    for (QLabel* l : {View(c.LabelConnect), View(c.LabelDisconect)}) Bold(*l, 12);
    Bold(*View(c.LabelUnits), 11);
    auto* link = Row({View(c.BConnect), View(c.BDisconnect), View(c.LabelConnect), View(c.LabelDisconect),
                      View(c.ComStatus)});
    link->addStretch(1);
    link->addWidget(View(c.LabelUnits));
    column->addLayout(link);
    column->addLayout(ServiceRow(c, 0));
    Bold(*View(c.Edit1), 11);
    column->addWidget(View(c.Edit1));
    column->addWidget(View(c.GroupBox1));
    return column;
}

// Run, hold and reset with their legends, the check boxes, the program.
QVBoxLayout* ProgramColumn(TControl_Unit& c) {
    auto* column = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, TButton*> legended[] = {
        {"Run Prog", &c.Run_button}, {"Hold", &c.Button14}, {"Reset", &c.Reset_button}};
    // Each button is made bold and at least 44 pixels high, then stacked under its legend, e.g.
    // "Run Prog" above Run_button.
    for (auto [legend, button] : legended) {
        Bold(*View(*button), 14);
        View(*button)->setMinimumHeight(44);
        buttons->addLayout(Legended(legend, View(*button)));
    }
    column->addLayout(buttons);
    auto* checks = Row({View(c.Opt_Stop_Check), View(c.SingleStep), View(c.Show_prog_Check), View(c.Block_skip_check)});
    checks->addStretch(1);
    checks->addWidget(View(c.CheckErrorList));
    column->addLayout(checks);
    View(c.Program_list)->setMinimumHeight(140);
    // Stretch factors 3 and 1 give the program list three quarters of the extra height and
    // ShowList one quarter.
    column->addWidget(View(c.Program_list), 3);
    column->addWidget(View(c.ShowList), 1);
    return column;
}

// Home, the jog buttons with their legends, the wheel; the spindle.
QHBoxLayout* JogAndSpindleRow(TControl_Unit& c) {
    auto* jog = new QGridLayout;
    // Home_Act spans columns 0 to 3 of row 0. Below it each axis's column alternates legend and
    // button: plus legend, plus button, minus legend, minus button.
    jog->addWidget(View(c.Home_Act), 0, 0, 1, 4);
    for (int n = 0; n < kAxisCount; ++n) {
        jog->addWidget(View(*c.JogLegend(n, true)), 1, n);
        jog->addWidget(View(*c.JogButton(n, true)), 2, n);
        jog->addWidget(View(*c.JogLegend(n, false)), 3, n);
        jog->addWidget(View(*c.JogButton(n, false)), 4, n);
        for (int plus = 0; plus < 2; ++plus) {
            View(*c.JogLegend(n, plus))->setAlignment(Qt::AlignHCenter);
            // A legend that stays hidden, such as an absent axis's, keeps its place, so the jog
            // buttons do not shift.
            KeepPlaceWhenHidden(*View(*c.JogLegend(n, plus)));
        }
    }
    jog->addWidget(View(c.Lwheel), 5, 0, 1, 2);
    jog->addWidget(View(c.Wheel), 5, 2);
    jog->addWidget(new QLabel("Wheell val"), 5, 3);
    KeepPlaceWhenHidden(*View(c.Lwheel));

    auto* spindle = new QGridLayout;
    Bold(*View(c.SpindleLabel), 11);
    spindle->addWidget(View(c.SpindleLabel), 0, 0, 1, 2);
    WideEnoughFor(*View(c.TSpindle), "000000");
    View(c.TSpindle)->setAlignment(Qt::AlignRight);
    spindle->addWidget(View(c.TSpindle), 1, 0);
    spindle->addWidget(View(c.SPL_set), 1, 1);
    // The Decrease and Increase buttons span rows 0 and 1, so they stand beside both the spindle
    // label and the speed edit.
    spindle->addLayout(Legended("Decrease", View(c.Button15)), 0, 2, 2, 1);
    spindle->addLayout(Legended("Increase", View(c.Button16)), 0, 3, 2, 1);
    spindle->addWidget(new QLabel("Spindle Tool"), 2, 0);
    WideEnoughFor(*View(c.Spdl_Tool), "0000");
    spindle->addWidget(View(c.Spdl_Tool), 2, 1);
    spindle->addWidget(View(c.Unclamp), 2, 2);
    spindle->addWidget(View(c.SPL_Interlock), 2, 3);

    auto* row = new QHBoxLayout;
    row->addLayout(jog);
    row->addStretch(1);
    row->addLayout(spindle);
    return row;
}

// The function keys along the bottom: group labels and values, the keys'
// legends, then the twelve buttons in one row.
QGridLayout* FunctionKeyRows(TControl_Unit& c) {
    auto* grid = new QGridLayout;
    Bold(*View(c.CoolantLabel), 11);
    // Columns 2 and 3 put the coolant label above the F3 and F4 keys, whose legends are "OFF" and
    // "ON".
    grid->addWidget(View(c.CoolantLabel), 0, 2, 1, 2, Qt::AlignHCenter);
    const struct {
        TLabel& label;
        TEdit& value;
        int column;
    } groups[] = {{c.Label24, c.Tman_vel, 4}, {c.Label111, c.Tman_step, 6}, {c.Label26, c.Tcutting_feed, 8},
                  {c.Label27, c.TRapid_feed, 10}};
    // Each label and value spans two columns, over the "<" and ">" key pair below it: column 4
    // covers F5 and F6, and so on up to column 10 over F11 and F12.
    for (const auto& g : groups) {
        auto* cell = Row({View(g.label), View(g.value)});
        WideEnoughFor(*View(g.value), "00000.000");
        grid->addLayout(cell, 0, g.column, 1, 2);
    }
    // Index k pairs legends[k] with keys[k], so both arrays must stay twelve long and in the same
    // order.
    const char* legends[] = {"Reset", "Spdl FWD", "OFF", "ON", "<", ">", "<", ">", "<", ">", "<", ">"};
    TButton* keys[] = {&c.F1_button, &c.F2_button, &c.F3_Button, &c.F4_Button,  &c.F5_Button,  &c.F6_Button,
                       &c.F7_Button, &c.F8_Button, &c.F9_Button, &c.F10_Button, &c.F11_Button, &c.F12_Button};
    for (int k = 0; k < 12; ++k) {
        grid->addWidget(Legend(legends[k]), 1, k);
        QPushButton* key = View(*keys[k]);
        Bold(*key, 11);
        key->setMinimumHeight(40);
        grid->addWidget(key, 2, k);
        grid->setColumnStretch(k, 1);
    }
    return grid;
}

// The current console's panels have no place here: their controls stand on
// the window itself.
void RetirePanels(TControl_Unit& c) {
    // A fixed 0 x 0 size leaves each of these panels no room on the window.
    for (TPanel* panel : {&c.MachineWindow, &c.ProgramWindow, &c.Spindle, &c.Panel1}) View(*panel)->setFixedSize(0, 0);
}

}  // namespace

QWidget* LayOutKolvarMainWindow(TControl_Unit& c) {
    QWidget* window = View(c);
    // A window that already has a layout is returned as it is, so a second call builds nothing
    // twice.
    if (window->layout()) return window;
    KeepPlacesOfConsoleControls(c);
    if (Offsets) LayOutKolvarOffsetsWindow(*Offsets);
    if (Vparameters) LayOutKolvarParametersWindow(*Vparameters);
    LayOutSecondaryWindows();
    auto* top = new QHBoxLayout;
    top->addLayout(MachineColumn(c), 1);
    // After the machine column has given the position labels their fonts:
    // their fixed size is measured in those fonts.
    FitPositionColumns(c);
    // Registered so that a change of the position format fits the columns again.
    c.Views.WhenPositionFormatChanges([&c] { FitPositionColumns(c); });
    top->addLayout(ProgramColumn(c), 1);
    // Creating the layout with the window as parent installs it as the window's layout, which is
    // what the check at the top finds on a later call.
    auto* whole = new QVBoxLayout(window);
    whole->setMenuBar(View(c.MainMenu1));
    whole->addLayout(top, 1);
    whole->addLayout(JogAndSpindleRow(c));
    whole->addLayout(FunctionKeyRows(c));
    RetirePanels(c);
    window->setAutoFillBackground(true);
    // The colours are applied now and again whenever they change; auto-fill lets the window's
    // background show them.
    c.Views.WhenColorsChange([&c, window] { ApplyConsoleColours(c, *window); });
    ApplyConsoleColours(c, *window);
    placement::PlaceWindowsBesideMainWindow(c);
    return window;
}
