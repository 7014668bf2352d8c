/*
 * Arranges the console's main window from the controls' Qt views. LayOutMainWindow builds four
 * panels: machine with axis display, jog, program and spindle. It then keeps the places of
 * controls that get hidden, fits the position columns, lays out the secondary windows and joins
 * the panels in two columns. It returns early once the window has a layout, so a second call
 * builds nothing. Colours and position-column widths are applied once now and again from callbacks
 * registered on c.Views. Each callback holds a reference to c, so the console must outlive them.
 */
#include "MainWindowLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include "ControlUnit.h"
#include "DigitizeWindowLayout.h"
#include "InterpreterWindowLayout.h"
#include "LayoutParts.h"
#include "Offsets.h"
#include "OffsetsWindowLayout.h"
#include "ParametersWindowLayout.h"
#include "OwnUnderlay.h"
#include "PositionColumns.h"
#include "RunMDI.h"
#include "TestWindowsLayout.h"
#include "ToolPathWindowsLayout.h"
#include "WindowPlacement.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"
#include "forms/SerialTestWindow.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"
#include "forms/Vtest.h"

using layout::Bold;
using layout::FixedFont;
using layout::KeepPlaceWhenHidden;
using layout::Row;
using layout::WideEnoughFor;

namespace {

// Unpacks a 0xRRGGBB value one byte at a time: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
// Any bits above the low 24 are dropped.
QColor Colour(TColor rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Buttons of one row share a width, so that a row reads as one group.
void SameWidth(std::initializer_list<QPushButton*> buttons, int width) {
    // Only the minimum is set, so a row that stretches can still widen its buttons beyond `width`.
    for (QPushButton* b : buttons) b->setMinimumWidth(width);
}

// The per-axis display: letter, the Work / Error / Machine columns in the
// axis's box, and the homed mark.
void LayOutAxes(TControl_Unit& c) {
    // Grid rows: row 0 holds the headings and rows 1 to kAxisCount hold one axis each. Columns: 0
    // is the letter, 1 is the boxed values and 2 is the homed mark.
    auto* grid = new QGridLayout(View(c.Panel_Axis));
    grid->setVerticalSpacing(4);
    // The headings stand over the box's three columns.
    auto* headings = new QHBoxLayout;
    headings->setContentsMargins(8, 0, 8, 0);
    // Each heading gets stretch 1, matching the stretch each value column gets inside a box. The
    // headings then split the width as the values below do, with the same 8-pixel side margins.
    for (TLabel* heading : {&c.Label6, &c.Label11, &c.Label12}) {
        heading->SetAlignment(TAlignment::Right);
        Bold(*View(*heading), 11);
        headings->addWidget(View(*heading), 1);
    }
    grid->addLayout(headings, 0, 1);
    for (int n = 0; n < kAxisCount; ++n) {
        QLabel* letter = View(*c.AxisLetterLabel(n));
        FixedFont(*letter, 22, true);
        letter->setMinimumWidth(36);
        grid->addWidget(letter, n + 1, 0);
        QGroupBox* box = View(*c.AxisBoxes[n]);
        auto* columns = new QHBoxLayout(box);
        columns->setContentsMargins(8, 2, 8, 2);
        for (int column = 0; column < 3; ++column) {
            QLabel* value = View(*c.AxisLabels[n][column]);
            // The first column, Work, is drawn at 22 points and the other two at 14, so the
            // working position stands out.
            FixedFont(*value, column == 0 ? 22 : 14, true);
            // Of a fixed size (FitPositionColumns), at the right of its share.
            columns->addWidget(value, 1, Qt::AlignRight | Qt::AlignVCenter);
            PaintTextFromCells(*value);
        }
        grid->addWidget(box, n + 1, 1);
        QLabel* homed = View(*c.HomeMark(n));
        Bold(*homed, 16);
        homed->setMinimumWidth(16);
        grid->addWidget(homed, n + 1, 2);
        // Room to spare goes between the axes, not above the headings.
        grid->setRowStretch(n + 1, 1);
    }
    // Only the boxes' column grows with the window; letters and homed marks keep their minimum
    // widths of 36 and 16.
    grid->setColumnStretch(1, 1);
    // The template box Model_Axis gets no view: it only names the columns.
}

}  // namespace

QHBoxLayout* ServiceRow(TControl_Unit& c, int gapBeforeSensor) {
    // Setting the maximum to the minimum that WideEnoughFor chose fixes the field's width. The
    // row's stretch, not the counter, then takes any spare room.
    WideEnoughFor(*View(c.ServiceCount), "0000.0");
    View(c.ServiceCount)->setMaximumWidth(View(c.ServiceCount)->minimumWidth());
    WideEnoughFor(*View(c.TimerWindow), "000000.0");
    View(c.TimerWindow)->setMaximumWidth(View(c.TimerWindow)->minimumWidth());
    auto* service = Row({View(c.Label14), View(c.ServiceCount), View(c.Total_Reset)});
    service->addStretch(1);
    service->addWidget(View(c.TimerWindow));
    // A zero or negative gap adds no spacing, leaving the sensor right after the timer.
    if (gapBeforeSensor > 0) service->addSpacing(gapBeforeSensor);
    service->addWidget(View(c.Sensor));
    service->addWidget(View(c.Display_Pos));
    return service;
}

namespace {

void LayOutMachinePanel(TControl_Unit& c) {
    // The axis grid is installed on Panel_Axis first so that the panel arrives with its layout
    // when placed here. Its stretch of 1 makes it take all spare height in the machine window.
    LayOutAxes(c);
    auto* panel = new QVBoxLayout(View(c.MachineWindow));
    panel->addWidget(View(c.Panel_Axis), 1);
    for (QPushButton* b : {View(c.BConnect), View(c.BDisconnect)}) {
        Bold(*b, 12);
        b->setMinimumHeight(40);
    }
    panel->addLayout(Row({View(c.BConnect), View(c.BDisconnect)}));
    Bold(*View(c.Connect_Status), 12);
    View(c.Connect_Status)->setMargin(3);
    Bold(*View(c.LabelUnits), 11);
    auto* link = Row({View(c.Connect_Status), View(c.ComStatus)});
    link->addStretch(1);
    link->addWidget(View(c.LabelUnits));
    panel->addLayout(link);
    panel->addLayout(ServiceRow(c, 12));
    Bold(*View(c.Edit1), 11);
    panel->addWidget(View(c.Edit1));
    panel->addWidget(View(c.GroupBox1));
}

void LayOutJogPanel(TControl_Unit& c) {
    auto* grid = new QGridLayout(View(c.Panel1));
    // Row 0: Home_Act spans the two jog columns and the handwheel group spans columns 2 to 5. Rows
    // 1 to kAxisCount hold one axis's jog pair, the `false` button in column 0 and the `true` one
    // in column 1.
    grid->addWidget(View(c.Home_Act), 0, 0, 1, 2);
    // The handwheel's axis and distance per count group, while it is on.
    Bold(*View(c.Lwheel), 11);
    grid->addWidget(View(c.Lwheel), 0, 2, 1, 4);
    // Keeping the handwheel group's place stops the override rows below it from moving up when it
    // is hidden.
    KeepPlaceWhenHidden(*View(c.Lwheel));
    for (int n = 0; n < kAxisCount; ++n) {
        grid->addWidget(View(*c.JogButton(n, false)), n + 1, 0);
        grid->addWidget(View(*c.JogButton(n, true)), n + 1, 1);
    }
    struct Override {
        TLabel& label;
        TButton& lower;
        TEdit& edit;
        TButton& higher;
        TButton* set;  // the step has none
    };
    // One row per override, starting at row 1 beside the jog buttons. Columns: label 2, lower 3,
    // edit 4, higher 5, and the set button in 6 when there is one. The step row leaves column 6
    // empty.
    const Override overrides[] = {{c.Label24, c.F5_Button, c.Tman_vel, c.F6_Button, &c.ManualSpeedSET},
                                  {c.Label111, c.F7_Button, c.Tman_step, c.F8_Button, nullptr},
                                  {c.Label26, c.F9_Button, c.Tcutting_feed, c.F10_Button, &c.CuttingFeedSET},
                                  {c.Label27, c.F11_Button, c.TRapid_feed, c.F12_Button, &c.RapidFeedSET}};
    int row = 1;
    for (const Override& o : overrides) {
        grid->addWidget(View(o.label), row, 2);
        grid->addWidget(View(o.lower), row, 3);
        // Velocities and steps in inches run to five decimals.
        WideEnoughFor(*View(o.edit), "00000.000");
        grid->addWidget(View(o.edit), row, 4);
        grid->addWidget(View(o.higher), row, 5);
        if (o.set) {
            // A glyph button: the tick that takes the typed value; its hint names it.
            QPushButton* set = View(*o.set);
            set->setIcon(set->style()->standardIcon(QStyle::SP_DialogApplyButton));
            grid->addWidget(set, row, 6);
        }
        ++row;
    }
    // Only the edits' column stretches, so spare width widens the value fields rather than the
    // buttons.
    grid->setColumnStretch(4, 1);
}

void LayOutProgramPanel(TControl_Unit& c) {
    auto* panel = new QVBoxLayout(View(c.ProgramWindow));
    for (QPushButton* b : {View(c.Run_button), View(c.Button14), View(c.Reset_button)}) {
        Bold(*b, 14);
        b->setMinimumHeight(48);
    }
    panel->addLayout(Row({View(c.Run_button), View(c.Button14), View(c.Reset_button)}));
    auto* checks = Row({View(c.Opt_Stop_Check), View(c.SingleStep), View(c.Show_prog_Check), View(c.Block_skip_check)});
    checks->addStretch(1);
    checks->addWidget(View(c.CheckErrorList));
    panel->addLayout(checks);
    // The other windows.
    auto* windows = Row({View(c.Offset_window), View(c.Button1), View(c.Button2), View(c.Button3), View(c.Button4)});
    panel->addLayout(windows);
    View(c.Program_list)->setMinimumHeight(160);
    // The program list takes three parts of spare height to the error list's one.
    panel->addWidget(View(c.Program_list), 3);
    // The error list, when the operator shows it, takes room from the
    // program only: the rows above and the panels below stay where they are.
    panel->addWidget(View(c.ShowList), 1);
}

void LayOutSpindlePanel(TControl_Unit& c) {
    auto* panel = new QVBoxLayout(View(c.Spindle));
    // Spindle, coolant and Unclamp buttons share an 80-pixel minimum width, so they line up across
    // the switch and tool rows.
    SameWidth({View(c.F1_button), View(c.F2_button), View(c.F3_Button), View(c.F4_Button), View(c.Unclamp)}, 80);
    // The caption labels made here have no parent until the layout is installed on Spindle. Qt
    // then reparents every widget added to that layout.
    auto* switches = Row({new QLabel("Spindle"), View(c.F1_button), View(c.F2_button)});
    switches->addSpacing(24);
    switches->addWidget(new QLabel("Coolant"));
    switches->addWidget(View(c.F3_Button));
    switches->addWidget(View(c.F4_Button));
    switches->addStretch(1);
    panel->addLayout(switches);

    // Room for a six-digit speed; equal minimum and maximum fix the field's width.
    WideEnoughFor(*View(c.TSpindle), "000000");
    View(c.TSpindle)->setMaximumWidth(View(c.TSpindle)->minimumWidth());
    View(c.TSpindle)->setAlignment(Qt::AlignRight);
    auto* speed = Row({View(c.Button15), View(c.TSpindle), View(c.Button16), View(c.SPL_set)});
    speed->addSpacing(24);
    speed->addWidget(View(c.SPL_Interlock));
    speed->addStretch(1);
    panel->addLayout(speed);

    Bold(*View(c.Current_tool), 11);
    View(c.Current_tool)->setMinimumWidth(24);
    auto* tool = Row({View(c.Unclamp), new QLabel("Spindle Tool "), View(c.Current_tool)});
    tool->addSpacing(12);
    // The next-tool field is fixed to three digits, as the speed field is to six.
    WideEnoughFor(*View(c.next_tool), "000");
    View(c.next_tool)->setMaximumWidth(View(c.next_tool)->minimumWidth());
    View(c.next_tool)->setAlignment(Qt::AlignRight);
    tool->addWidget(View(c.next_tool));
    tool->addWidget(View(c.Set_tool));
    tool->addWidget(View(c.GET_Tool));
    tool->addSpacing(12);
    tool->addWidget(View(c.Measure_enable));
    tool->addWidget(View(c.Measure_tool_length));
    tool->addWidget(View(c.AutoToolMeasure));
    tool->addStretch(1);
    panel->addLayout(tool);
}

// Everything the console hides and shows again keeps its place meanwhile.
void KeepPlacesOfHiddenControls(TControl_Unit& c) {
    // The command buttons, hidden while a Reset runs.
    for (TButton* b : {&c.Run_button, &c.Reset_button, &c.BConnect, &c.BDisconnect, &c.F1_button, &c.F2_button,
                       &c.F3_Button, &c.F4_Button, &c.F5_Button, &c.F6_Button, &c.F7_Button, &c.F8_Button,
                       &c.F9_Button, &c.F10_Button, &c.F11_Button, &c.F12_Button})
        KeepPlaceWhenHidden(*View(*b));
    for (int n = 0; n < kAxisCount; ++n) {
        KeepPlaceWhenHidden(*View(*c.HomeMark(n)));
        KeepPlaceWhenHidden(*View(*c.AxisLetterLabel(n)));
        KeepPlaceWhenHidden(*View(*c.JogButton(n, true)));
        KeepPlaceWhenHidden(*View(*c.JogButton(n, false)));
    }
    // The remaining wait of a dwell; the service time with the hard reset.
    for (QWidget* w : std::initializer_list<QWidget*>{View(c.TimerWindow), View(c.Label14), View(c.ServiceCount),
                                                      View(c.Total_Reset)})
        KeepPlaceWhenHidden(*w);
    // The tool-length measuring controls and the program.
    KeepPlaceWhenHidden(*View(c.Measure_enable));
    KeepPlaceWhenHidden(*View(c.Measure_tool_length));
    KeepPlaceWhenHidden(*View(c.AutoToolMeasure));
    KeepPlaceWhenHidden(*View(c.Program_list));
}

}  // namespace

// Public entry points to the anonymous-namespace helpers, for an edition that builds its own main
// window.
void LayOutAxisDisplay(TControl_Unit& c) { LayOutAxes(c); }

void KeepPlacesOfConsoleControls(TControl_Unit& c) { KeepPlacesOfHiddenControls(c); }

void ApplyConsoleColours(TControl_Unit& c, QWidget& window) {
    QPalette palette = window.palette();
    // The window's background role takes the console's window colour. It shows only because
    // LayOutMainWindow turns on auto-fill for the window.
    palette.setColor(QPalette::Window, Colour(c.Views.WindowColor()));
    window.setPalette(palette);
    // Green or red on a light ground: readable on either window colour.
    QLabel* status = View(c.Connect_Status);
    QPalette text = status->palette();
    text.setColor(QPalette::WindowText, Colour(c.Views.ConnectStatusColor()));
    text.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    status->setPalette(text);
    // A QLabel paints its Window role only with auto-fill on; without it the light ground behind
    // the status text would not show.
    status->setAutoFillBackground(true);
    // The earlier edition's link labels.
    for (auto [label, colour] : {std::pair{&c.LabelConnect, c.Views.LabelConnectColor()},
                                 std::pair{&c.LabelDisconect, c.Views.LabelDisconectColor()}}) {
        QLabel* view = View(*label);
        QPalette p = view->palette();
        p.setColor(QPalette::WindowText, Colour(colour));
        view->setPalette(p);
    }
}

// Each window pointer is checked, so only windows that exist are laid out; a null one is skipped.
void LayOutSecondaryWindows() {
    if (Vtest) LayOutTestWindow(*Vtest);
    if (Main) LayOutSerialTestWindow(*Main);
    if (VRunMDI) LayOutInterpreterWindow(*VRunMDI);
    if (Offsets) LayOutOffsetsWindow(*Offsets);
    if (Vparameters) LayOutParametersWindow(*Vparameters);
    if (VParameters_Axis) LayOutAxisDialog(*VParameters_Axis);
    if (VGraphicsXYZ) LayOutGraphicsWindow(*VGraphicsXYZ);
    if (VIsometric) LayOutIsometricWindow(*VIsometric);
    if (VDigitize) LayOutDigitizeWindow(*VDigitize);
}

QWidget* LayOutMainWindow(TControl_Unit& c) {
    QWidget* window = View(c);
    // An existing layout means the window was already built; rebuilding would add widgets to a
    // layout twice.
    if (window->layout()) return window;
    LayOutMachinePanel(c);
    LayOutJogPanel(c);
    LayOutProgramPanel(c);
    LayOutSpindlePanel(c);
    KeepPlacesOfHiddenControls(c);
    // Runs after LayOutAxes has put the value labels in place, and again from the callback each
    // time the position format changes.
    FitPositionColumns(c);
    c.Views.WhenPositionFormatChanges([&c] { FitPositionColumns(c); });
    LayOutSecondaryWindows();
    auto* left = new QVBoxLayout;
    left->addWidget(View(c.MachineWindow), 1);
    left->addWidget(View(c.Panel1));
    auto* right = new QVBoxLayout;
    right->addWidget(View(c.ProgramWindow), 1);
    right->addWidget(View(c.Spindle));
    auto* whole = new QHBoxLayout(window);
    whole->setMenuBar(View(c.MainMenu1));
    // The left column (machine and jog) gets two parts of spare width and the right (program and
    // spindle) three.
    whole->addLayout(left, 2);
    whole->addLayout(right, 3);
    window->setAutoFillBackground(true);
    c.Views.WhenColorsChange([&c, window] { ApplyConsoleColours(c, *window); });
    // Applied once now; the callback above re-applies the colours whenever c.Views reports a
    // change.
    ApplyConsoleColours(c, *window);
    // Placement runs last, once the main and secondary windows all have their layouts.
    placement::PlaceWindowsBesideMainWindow(c);
    return window;
}
