#include "MainWindowLayout.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

#include "ControlUnit.h"
#include "TestWindowsLayout.h"
#include "Views.h"
#include "forms/SerialTestWindow.h"
#include "forms/Vtest.h"

namespace {

QColor Colour(TColor rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Positions are read from across the shop: large fixed-width digits.
void PositionFont(QWidget& widget, int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(pointSize);
    font.setBold(true);
    widget.setFont(font);
}

void Bold(QWidget& widget, int pointSize) {
    QFont font = widget.font();
    font.setPointSize(pointSize);
    font.setBold(true);
    widget.setFont(font);
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

// The per-axis display: letter, the Work / Error / Machine columns in the
// axis's box, and the homed mark.
void LayOutAxes(TControl_Unit& c) {
    auto* grid = new QGridLayout(View(c.Panel_Axis));
    grid->addWidget(View(c.Label6), 0, 1, Qt::AlignRight);
    grid->addWidget(View(c.Label11), 0, 2, Qt::AlignRight);
    grid->addWidget(View(c.Label12), 0, 3, Qt::AlignRight);
    for (QLabel* heading : {View(c.Label6), View(c.Label11), View(c.Label12)}) Bold(*heading, 11);
    for (int n = 0; n < 4; ++n) {
        QLabel* letter = View(*c.AxisLetterLabel(n));
        PositionFont(*letter, 22);
        letter->setMinimumWidth(36);
        grid->addWidget(letter, n + 1, 0);
        QGroupBox* box = View(*c.AxisBoxes[n]);
        auto* columns = new QHBoxLayout(box);
        columns->setContentsMargins(6, 2, 6, 2);
        for (int column = 0; column < 3; ++column) {
            QLabel* value = View(*c.AxisLabels[n][column]);
            PositionFont(*value, column == 0 ? 22 : 14);
            value->setMinimumWidth(column == 0 ? 170 : 130);
            columns->addWidget(value, 1);
        }
        grid->addWidget(box, n + 1, 1, 1, 3);
        QLabel* homed = View(*c.HomeMark(n));
        Bold(*homed, 16);
        grid->addWidget(homed, n + 1, 4);
    }
    // The template box Model_Axis gets no view: it only names the columns.
}

void LayOutMachinePanel(TControl_Unit& c) {
    LayOutAxes(c);
    auto* panel = new QVBoxLayout(View(c.MachineWindow));
    panel->addWidget(View(c.Panel_Axis));
    for (QPushButton* b : {View(c.BConnect), View(c.BDisconnect)}) {
        Bold(*b, 12);
        b->setMinimumHeight(40);
    }
    panel->addLayout(Row({View(c.BConnect), View(c.BDisconnect), View(c.Total_Reset)}));
    Bold(*View(c.Connect_Status), 12);
    Bold(*View(c.LabelUnits), 11);
    panel->addLayout(Row({View(c.Connect_Status), View(c.ComStatus), View(c.LabelUnits)}));
    View(c.ServiceCount)->setMaximumWidth(90);
    View(c.TimerWindow)->setMaximumWidth(90);
    panel->addLayout(Row({View(c.Label14), View(c.ServiceCount), View(c.TimerWindow), View(c.Sensor),
                          View(c.Display_Pos)}));
    View(c.Edit1)->setReadOnly(true);
    Bold(*View(c.Edit1), 11);
    panel->addWidget(View(c.Edit1));
    panel->addWidget(View(c.GroupBox1));
}

void LayOutJogPanel(TControl_Unit& c) {
    auto* grid = new QGridLayout(View(c.Panel1));
    grid->addWidget(View(c.Home_Act), 0, 0, 1, 2);
    for (int n = 0; n < 4; ++n) {
        grid->addWidget(View(*c.JogButton(n, false)), n + 1, 0);
        grid->addWidget(View(*c.JogButton(n, true)), n + 1, 1);
    }
    struct Override {
        TLabel& label;
        TButton& lower;
        TEdit& edit;
        TButton& higher;
    };
    const Override overrides[] = {{c.Label24, c.F5_Button, c.Tman_vel, c.F6_Button},
                                  {c.Label111, c.F7_Button, c.Tman_step, c.F8_Button},
                                  {c.Label26, c.F9_Button, c.Tcutting_feed, c.F10_Button},
                                  {c.Label27, c.F11_Button, c.TRapid_feed, c.F12_Button}};
    int row = 1;
    for (const Override& o : overrides) {
        grid->addWidget(View(o.label), row, 2);
        grid->addWidget(View(o.lower), row, 3);
        View(o.edit)->setMaximumWidth(90);
        grid->addWidget(View(o.edit), row, 4);
        grid->addWidget(View(o.higher), row, 5);
        ++row;
    }
}

void LayOutProgramPanel(TControl_Unit& c) {
    auto* panel = new QVBoxLayout(View(c.ProgramWindow));
    for (QPushButton* b : {View(c.Run_button), View(c.Button14), View(c.Reset_button)}) {
        Bold(*b, 14);
        b->setMinimumHeight(48);
    }
    panel->addLayout(Row({View(c.Run_button), View(c.Button14), View(c.Reset_button)}));
    View(c.Program_list)->setMinimumSize(320, 240);
    panel->addWidget(View(c.Program_list), 1);
    panel->addLayout(Row({View(c.Opt_Stop_Check), View(c.SingleStep), View(c.Show_prog_Check),
                          View(c.Block_skip_check)}));
    panel->addWidget(View(c.ShowList));
}

void LayOutSpindlePanel(TControl_Unit& c) {
    auto* panel = new QHBoxLayout(View(c.Spindle));
    panel->addWidget(new QLabel("Spindle"));
    panel->addWidget(View(c.F1_button));
    panel->addWidget(View(c.F2_button));
    panel->addSpacing(12);
    panel->addWidget(new QLabel("Coolant"));
    panel->addWidget(View(c.F3_Button));
    panel->addWidget(View(c.F4_Button));
    panel->addSpacing(12);
    View(c.TSpindle)->setMaximumWidth(70);
    panel->addWidget(View(c.Button15));
    panel->addWidget(View(c.TSpindle));
    panel->addWidget(View(c.Button16));
    panel->addWidget(View(c.SPL_set));
    panel->addWidget(View(c.SPL_Interlock));
    panel->addSpacing(12);
    panel->addWidget(View(c.Unclamp));
    panel->addWidget(View(c.Current_tool));
    panel->addWidget(View(c.Measure_enable));
    panel->addWidget(View(c.Measure_tool_length));
}

void ApplyColours(TControl_Unit& c, QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Colour(c.WindowColor));
    window.setPalette(palette);
    QLabel* status = View(c.Connect_Status);
    QPalette text = status->palette();
    text.setColor(QPalette::WindowText, Colour(c.ConnectStatusColor));
    status->setPalette(text);
}

}  // namespace

QWidget* LayOutMainWindow(TControl_Unit& c) {
    QWidget* window = View(c);
    if (window->layout()) return window;
    LayOutMachinePanel(c);
    LayOutJogPanel(c);
    LayOutProgramPanel(c);
    LayOutSpindlePanel(c);
    if (Vtest) LayOutTestWindow(*Vtest);
    if (Main) LayOutSerialTestWindow(*Main);
    auto* left = new QVBoxLayout;
    left->addWidget(View(c.MachineWindow));
    left->addWidget(View(c.Panel1));
    auto* right = new QVBoxLayout;
    right->addWidget(View(c.ProgramWindow), 1);
    right->addWidget(View(c.Spindle));
    auto* whole = new QHBoxLayout(window);
    whole->setMenuBar(View(c.MainMenu1));
    whole->addLayout(left);
    whole->addLayout(right, 1);
    window->setAutoFillBackground(true);
    c.ColorsChanged = [&c, window] { ApplyColours(c, *window); };
    ApplyColours(c, *window);
    return window;
}
