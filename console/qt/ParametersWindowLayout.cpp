/*
 * Arranges the parameters window and its per-axis dialog. The window is a general page and an
 * inputs page beside a column of axis buttons, a password field and two buttons.
 * LayOutParametersWindowWith takes a factory for the lower part of the general page. The default
 * builds the port, units and tool-rack part; another edition can supply its own. The factory is
 * called only when the window has no layout yet. Every numeric value passes through
 * ParameterValueView, which fixes its width for kWidestValue and aligns it right. AddRows lays out
 * label, edit and unit triples down a grid column.
 */
#include "ParametersWindowLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LayoutParts.h"
#include "Views.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

using layout::WideEnoughFor;

namespace {

// Parameters are whole numbers of up to nine digits or reals to a few
// decimals; program names are longer.
const char* const kWidestValue = "-000000000";

QLineEdit* Value(TEdit& edit) { return ParameterValueView(edit); }

struct LabelledEdit {
    const char* label;
    TEdit* edit;
    const char* unit;  // "" for none
};

// One row per edit: the label, the edit and its unit.
void AddRows(QGridLayout& grid, int firstRow, int column, std::initializer_list<LabelledEdit> rows) {
    int row = firstRow;
    for (const LabelledEdit& r : rows) {
        grid.addWidget(new QLabel(r.label), row, column);
        grid.addWidget(Value(*r.edit), row, column + 1);
        if (*r.unit) grid.addWidget(new QLabel(r.unit), row, column + 2);
        ++row;
    }
}

QWidget* GeneralSettings(TVparameters& w) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Program name"), 0, 0);
    // The program name spans columns 1 to 5, across both parameter blocks below it.
    grid->addWidget(View(w.Program_Name), 0, 1, 1, 5);
    AddRows(*grid, 1, 0,
            {{"Lubrication Time", &w.Lubrication_Time, "milisecond"},
             {"Lubrication Distance", &w.Lubrication_Distance, ""},
             {"Time Between Lub", &w.Time_between_lub, "Second"},
             {"Decimal Places", &w.Decimal_Places, ""},
             {"Acceleration", &w.Acceleration, ""},
             {"Max Spindle Speed", &w.Max_Spindle_Speed, "RPM"},
             {"Max G00 Velocity", &w.Max_G00_Vel, ""},
             {"G83 Retract Distance", &w.G83_Dist, ""}});
    // The second block starts at column 3, so column 2 holds the first block's units. Its 70-pixel
    // minimum also serves as the gap between the blocks.
    AddRows(*grid, 1, 3,
            {{"Wheel division, sign", &w.Wheel_Div, ""},
             {"Key Port: 08 or 12", &w.KeyPort, ""},
             {"Arc Constant", &w.K_Arc, ""},
             {"Step Constant", &w.K_PunPun, ""},
             {"Max Step Contouring", &w.K_maxPun, ""},
             {"Distance to end line", &w.Dist_to_end_line, ""}});
    grid->setColumnMinimumWidth(2, 70);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* PortAndUnits(TVparameters& w) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Serial  COM port "), 0, 0);
    QComboBox* port = View(w.ComPort);
    WideEnoughFor(*port, "None", 48);
    grid->addWidget(port, 0, 1);
    grid->addWidget(new QLabel("115200 baud"), 1, 1);
    grid->addWidget(new QLabel("Units"), 0, 3);
    // The label's own size (24 or 10 points) is set by the window.
    grid->addWidget(View(w.Units), 0, 4, 2, 1);
    View(w.Units)->setMinimumWidth(300);
    grid->addWidget(View(w.Metric_units), 0, 5);
    grid->addWidget(View(w.Inches_units), 1, 5);
    grid->setColumnMinimumWidth(2, 30);
    grid->setColumnStretch(4, 1);
    return box;
}

QGroupBox* ToolRack(TVparameters& w) {
    auto* box = new QGroupBox("Tool Rack Position");
    auto* grid = new QGridLayout(box);
    // Columns 1 to 3 hold X, Y and Z and column 4 is a 30-pixel gap. The rows-per-row settings use
    // label column 5 and edit column 6, and column 7 takes spare width.
    constexpr int kLabel = 5, kEdit = 6;
    grid->addWidget(new QLabel("(Tool rack position and offsets in mm)"), 0, 0, 1, 4);
    grid->addWidget(View(w.Button1), 0, kLabel, 1, 2);
    const char* columns[] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(columns[c]), 1, c + 1, Qt::AlignCenter);
    grid->addWidget(new QLabel("Tool 1 Machine Pos."), 2, 0);
    grid->addWidget(Value(w.ToolHomeX), 2, 1);
    grid->addWidget(Value(w.ToolHomeY), 2, 2);
    grid->addWidget(Value(w.ToolHomeZ), 2, 3);
    grid->addWidget(new QLabel("Offset to next tool: "), 3, 0);
    grid->addWidget(Value(w.ToolOffsetX), 3, 1);
    grid->addWidget(Value(w.ToolOffsetY), 3, 2);
    grid->addWidget(new QLabel("Offset to next row:"), 4, 0);
    grid->addWidget(Value(w.RowOffsetX), 4, 1);
    grid->addWidget(Value(w.RowOffsetY), 4, 2);
    grid->addWidget(new QLabel("Max # of tools/row"), 1, kLabel, 1, 2);
    grid->addWidget(new QLabel("1st Row "), 2, kLabel);
    grid->addWidget(Value(w.MaxToolRow1), 2, kEdit);
    grid->addWidget(new QLabel("2nd Row "), 3, kLabel);
    grid->addWidget(Value(w.MaxToolRow2), 3, kEdit);
    grid->addWidget(new QLabel("Tool holder height\n+ ATC Tolerance"), 4, kLabel);
    grid->addWidget(Value(w.ToolOffsetZ), 4, kEdit);
    grid->setColumnMinimumWidth(4, 30);
    grid->setColumnStretch(7, 1);
    // ToolHomeA and ToolOffsetA are carried, never shown: they get no view.
    return box;
}

// The port and units, the tool rack and the message button.
QWidget* PortUnitsAndRack(TVparameters& w) {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PortAndUnits(w));
    column->addWidget(ToolRack(w));
    auto* last = new QHBoxLayout;
    last->addStretch(1);
    last->addWidget(View(w.BitBtn3));
    column->addLayout(last);
    return part;
}

void LayOutGeneralPage(TVparameters& w, QWidget* lowerPart) {
    // The general settings sit above the lower part; the final stretch keeps both at the top of
    // the page.
    auto* page = new QVBoxLayout(View(w.TabSheet1));
    page->addWidget(GeneralSettings(w));
    page->addWidget(lowerPart);
    page->addStretch(1);
}

void LayOutInputsPage(TVparameters& w) {
    // Two columns of key codes, in the order of the model.
    const char* const labels[TVparameters::kKeyCodes] = {
        "Reset",        "Spindle Forward", "Spindle Reverse", "Spindle Stop", "Man Velocity Inc.",
        "Man Velocity Dec.", "Manual Step Inc.", "Manual  Step Dec.", "Wheel ON", "Wheel OFF",
        "Run Program",  "Stop Program",   "Coolant ON",      "Coolant OFF",  "Home ON",
        "Home OFF",     "Spindle Inc.",   "Spindle Dec.",    "Tool Unclamp", "Tool Clamp",
        "Output 7 ON",  "Output 7 OFF",   "Output 8 ON",     "Output 8 OFF", "Connect",
        "Disconnect",   "Feed Inc",       "Feed Dec",        "Rapid Inc",    "Rapid Dec",
        "Door Interlock"};
    auto* page = new QVBoxLayout(View(w.TabSheet2));
    page->addWidget(new QLabel("Inputs are integers representing binary codes"));
    auto* grid = new QGridLayout;
    // Codes fill down the first column and continue in the next, three grid columns apart. Entry
    // 20, "Output 7 ON", goes to row 4 of columns 3 and 4. Column 2 is the 40-pixel gap between
    // the columns and column 5 takes spare width.
    constexpr int kRowsPerColumn = 16;
    for (int i = 0; i < TVparameters::kKeyCodes; ++i) {
        const int column = (i / kRowsPerColumn) * 3;
        const int row = i % kRowsPerColumn;
        grid->addWidget(new QLabel(labels[i]), row, column);
        grid->addWidget(Value(w.KeyCode(i)), row, column + 1);
    }
    grid->setColumnMinimumWidth(2, 40);
    grid->setColumnStretch(5, 1);
    page->addLayout(grid);
    page->addStretch(1);
}

QVBoxLayout* BesideThePages(TVparameters& w) {
    auto* side = new QVBoxLayout;
    // One button per axis, stacked at the top.
    for (int n = 0; n < kAxisCount; ++n) side->addWidget(View(*w.AxisButton(n)));
    side->addSpacing(24);
    side->addWidget(new QLabel("Password"));
    WideEnoughFor(*View(w.Password), "Password00");
    side->addWidget(View(w.Password));
    // The stretch pushes the two buttons after it to the bottom of the column.
    side->addStretch(1);
    for (TButton* b : {&w.BitBtn1, &w.BitBtn2}) {
        View(*b)->setMinimumHeight(36);
        side->addWidget(View(*b));
    }
    return side;
}

}  // namespace

QLineEdit* ParameterValueView(TEdit& edit) {
    QLineEdit* view = View(edit);
    WideEnoughFor(*view, kWidestValue);
    // Equal minimum and maximum fix every parameter field to ten characters' width, keeping the
    // columns of a grid even.
    view->setMaximumWidth(view->minimumWidth());
    view->setAlignment(Qt::AlignRight);
    return view;
}

QWidget* LayOutParametersWindow(TVparameters& w) {
    // The lambda holds a reference to w, so it must be used while w exists;
    // LayOutParametersWindowWith calls it at most once, right away.
    return LayOutParametersWindowWith(w, [&w] { return PortUnitsAndRack(w); });
}

QWidget* LayOutParametersWindowWith(TVparameters& w, const std::function<QWidget*()>& lowerGeneralPart) {
    QWidget* window = View(w);
    if (window->layout()) return window;
    // The lower part is built only after the guard, so a repeated call creates no widgets that
    // would go unused.
    LayOutGeneralPage(w, lowerGeneralPart());
    LayOutInputsPage(w);
    auto* whole = new QHBoxLayout(window);
    whole->addWidget(View(w.Tparameters), 1);
    whole->addLayout(BesideThePages(w));
    window->resize(window->sizeHint());
    return window;
}

QWidget* LayOutAxisDialog(TVParameters_Axis& d) {
    QWidget* window = View(d);
    if (window->layout()) return window;
    auto* grid = new QGridLayout(window);
    // Left block in columns 0 and 1, rows 0 to 8, with the pulses label in row 6 between its two
    // AddRows calls. Right block in columns 3 and 4, rows 0 to 7. Row 9 holds the keyboard keys
    // and row 10 the buttons across all five columns.
    AddRows(*grid, 0, 0,
            {{"Key Direction", &d.Key_dir, ""},
             {"Axis Direction", &d.Axis_Dir, ""},
             {"Home Direction", &d.Home_Dir, ""},
             {"Home Velocity", &d.Home_Vel, ""},
             {"In-Position Error", &d.In_Pos_Error, ""},
             {"Moving Error", &d.Moving_Error, ""}});
    grid->addWidget(View(d.PulsesLabel), 6, 0);
    grid->addWidget(Value(d.N_Pulses_unit), 6, 1);
    AddRows(*grid, 7, 0, {{"Positon Constant", &d.Pos_Constant, ""}, {"Velocity Constant", &d.Vel_Constant, ""}});
    AddRows(*grid, 0, 3,
            {{"Integral Constant", &d.Integral_Constant, ""},
             {"Convert 25.4 ", &d.Convert, ""},
             {"Positive Limit", &d.Limit_pos, ""},
             {"Negative Limit", &d.Limit_Neg, ""},
             {"Backlash", &d.Backlash, ""},
             {"Identification Letter", &d.Letter_Ident, ""},
             {"Key Code FWD", &d.Key_Code_For, ""},
             {"Key Code REV", &d.Key_Code_Rev, ""}});
    grid->addWidget(new QLabel("Keyboard Key FWD"), 9, 0);
    grid->addWidget(View(d.Key_Dir_Pos), 9, 1);
    grid->addWidget(new QLabel("Keyboard Key REV"), 9, 3);
    grid->addWidget(View(d.Key_Dir_Neg), 9, 4);
    // Wide enough for the longest shortcut text.
    for (TButton* key : {&d.Key_Dir_Pos, &d.Key_Dir_Neg}) WideEnoughFor(*View(*key), "Shift+Ctrl+Alt+PgDn", 24);
    // Column 2 holds no widgets; its 40-pixel minimum separates the two blocks.
    grid->setColumnMinimumWidth(2, 40);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TButton* b : {&d.BitBtn1, &d.BitBtn2}) {
        View(*b)->setMinimumSize(90, 36);
        buttons->addWidget(View(*b));
    }
    grid->addLayout(buttons, 10, 0, 1, 5);
    // Sized to its contents once every row is in place.
    window->resize(window->sizeHint());
    return window;
}
