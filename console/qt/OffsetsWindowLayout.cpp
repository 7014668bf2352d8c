/*
 * Arranges the offsets window and provides the boxes it is built from, for use by another
 * edition's window as well. LayOutOffsetsWindow stacks three parts vertically. The first is the
 * per-axis offsets grid and the second the two-half tool tables. The third is a bottom row holding
 * tool-length measuring, the sensor check with its probe panel, and OK. Every offset value passes
 * through OffsetValueView, which sizes its edit for kWidestOffset and aligns it right. Controls
 * that a Reset or a probe cycle hides keep their places. The build runs only once per window: an
 * existing layout returns it untouched.
 */
#include "OffsetsWindowLayout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "LayoutParts.h"
#include "Offsets.h"
#include "Views.h"

using layout::KeepPlaceWhenHidden;
using layout::WideEnoughFor;

namespace {

// Indexed by axis number, so kAxisCount must not exceed the four letters here.
const char* const kAxisLetters[] = {"X", "Y", "Z", "A"};
// Offsets are stored to four decimals.
const char* const kWidestOffset = "-00000.0000";

QLineEdit* Value(TEdit& edit) { return OffsetValueView(edit); }

QLabel* Heading(const char* text) {
    auto* heading = new QLabel(text);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

}  // namespace

QLineEdit* OffsetValueView(TEdit& edit) {
    QLineEdit* view = View(edit);
    WideEnoughFor(*view, kWidestOffset);
    view->setAlignment(Qt::AlignRight);
    return view;
}

// One row per axis: the fixture offset, the five work offsets under their
// check boxes with the select buttons below, and the measuring by axis.
QGroupBox* OffsetsByAxisBox(TOffsets& w) {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    // Grid columns: 0 axis letter, 1 fixture, then one column per work system, then the measured
    // value and its button. With five work systems kValue is 7 and kMeasure is 8. The "Offset"
    // heading spans both of those columns.
    constexpr int kFixture = 1, kFirstSystem = 2, kValue = kFirstSystem + kWorkSystemCount, kMeasure = kValue + 1;
    // Row 0 holds headings and row 1 the work-system check boxes. Axis rows follow, and the select
    // buttons sit in the row after the last axis: with four axes, rows 2 to 5 and row 6.
    constexpr int kFirstAxisRow = 2, kSelectRow = kFirstAxisRow + kAxisCount;
    grid->addWidget(Heading("Fixture Offset"), 0, kFixture);
    grid->addWidget(Heading("Work Offset"), 0, kFirstSystem, 1, kWorkSystemCount);
    grid->addWidget(Heading("Offset"), 0, kValue, 1, 2);
    for (int s = 0; s < kWorkSystemCount; ++s)
        grid->addWidget(View(*w.WorkSystemBox(s)), 1, kFirstSystem + s, Qt::AlignCenter);
    for (int a = 0; a < kAxisCount; ++a) {
        const int row = kFirstAxisRow + a;
        grid->addWidget(new QLabel(kAxisLetters[a]), row, 0);
        grid->addWidget(Value(w.Fixture(a)), row, kFixture);
        for (int s = 0; s < kWorkSystemCount; ++s) grid->addWidget(Value(w.WorkOffset(s, a)), row, kFirstSystem + s);
        grid->addWidget(Value(w.MeasureValue(a)), row, kValue);
        grid->addWidget(View(*w.MeasureButton(a)), row, kMeasure);
    }
    for (int s = 0; s < kWorkSystemCount; ++s) grid->addWidget(View(*w.SelectButton(s)), kSelectRow, kFirstSystem + s);
    grid->setHorizontalSpacing(6);
    return box;
}

// The four tool tables, the first half of the tools beside the second.
QGroupBox* ToolTablesBox(TOffsets& w, int tools) {
    struct Table {
        const char* heading;
        TEdit& (TOffsets::*edit)(int);
    };
    const Table tables[] = {{"Length Offsets", &TOffsets::Length},
                            {"Radius Offsets", &TOffsets::Radius},
                            {"Tool time", &TOffsets::Time},
                            {"Variables", &TOffsets::Var}};
    const int tableCount = static_cast<int>(std::size(tables));
    // Tools split into two halves; the first half gets the extra tool when the count is odd. With
    // 25 tools, each half has 13 rows: tool 13 is half 0, row 13, and tool 14 is half 1, row 1,
    // column 5. A count of zero or less adds no rows and so never divides by zero.
    const int kRowsPerHalf = (tools + 1) / 2;
    // Four tables make five columns per half, so the second half starts at column 5.
    const int kColumnsPerHalf = 1 + tableCount;  // the tool's number, then its tables
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    for (int half = 0; half < 2; ++half) {
        for (int t = 0; t < tableCount; ++t)
            grid->addWidget(Heading(tables[t].heading), 0, half * kColumnsPerHalf + 1 + t);
    }
    for (int tool = 1; tool <= tools; ++tool) {
        const int half = (tool - 1) / kRowsPerHalf;
        const int row = (tool - 1) % kRowsPerHalf + 1;
        const int column = half * kColumnsPerHalf;
        auto* number = new QLabel(QString::number(tool));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(number, row, column);
        // The member pointer calls the table's accessor with the 1-based tool number, so tool 1 is
        // the first edit of each table.
        for (int t = 0; t < tableCount; ++t) grid->addWidget(Value((w.*tables[t].edit)(tool)), row, column + 1 + t);
    }
    // Room between the halves, so that the second's numbers do not read as
    // the first's last column.
    grid->setColumnMinimumWidth(kColumnsPerHalf, 28);
    return box;
}

QGroupBox* ToolLengthMeasuringBox(TOffsets& w, const char* valueHeading) {
    auto* box = new QGroupBox("Tool Offset");
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Tool"), 0, 0);
    WideEnoughFor(*View(w.AxisName), "T00");
    grid->addWidget(View(w.AxisName), 1, 0);
    grid->addWidget(new QLabel(valueHeading), 0, 1);
    grid->addWidget(Value(w.AxisValue), 1, 1);
    grid->addWidget(View(w.Measure), 1, 2);
    return box;
}

namespace {

// The probe panel, shown with "Use Sensor": the centre cycles under "Auto
// Measure", the single touches under "Manual Measure", and the settings with
// the cycle's progress. The controls a cycle hides keep their place.
QFrame* ProbePanel(TOffsets& w) {
    QFrame* panel = View(w.Panel3);
    auto* whole = new QVBoxLayout(panel);
    // Puts a heading above a row of buttons. Each button keeps its place, so hiding one during a
    // cycle does not shift the others.
    auto buttonGroup = [](TLabel& heading, std::initializer_list<TButton*> buttons) {
        auto* group = new QVBoxLayout;
        group->addWidget(View(heading));
        auto* row = new QHBoxLayout;
        for (TButton* button : buttons) {
            QPushButton* view = View(*button);
            KeepPlaceWhenHidden(*view);
            row->addWidget(view);
        }
        group->addLayout(row);
        return group;
    };
    auto* cycles = new QHBoxLayout;
    cycles->addLayout(buttonGroup(w.Label54, {&w.OutCenter, &w.InCenter}));
    cycles->addSpacing(12);
    cycles->addLayout(buttonGroup(w.Label53, {&w.PositiveX, &w.NegativeX, &w.PositiveY, &w.NegativeY, &w.NegativeZ}));
    whole->addLayout(cycles);
    auto* settings = new QGridLayout;
    // Row 0 holds the labels and row 1 their edits, one pair per column. The progress indicator
    // goes in column 3 of row 1 and takes the spare width.
    const std::pair<TLabel*, TEdit*> edits[] = {{&w.Label5, &w.Feed}, {&w.Label3, &w.ZDeep}, {&w.Label32, &w.LDist}};
    int column = 0;
    for (const auto& [label, edit] : edits) {
        KeepPlaceWhenHidden(*View(*label));
        settings->addWidget(View(*label), 0, column);
        // Value sizes and aligns the edit's view and keeps its place; the next line adds that same
        // view to the grid.
        KeepPlaceWhenHidden(*Value(*edit));
        settings->addWidget(View(*edit), 1, column);
        ++column;
    }
    settings->addWidget(View(w.SensorProgress), 1, column);
    settings->setColumnStretch(column, 1);
    whole->addLayout(settings);
    // The panel itself keeps its place too, so toggling "Use Sensor" does not reflow the bottom
    // row.
    KeepPlaceWhenHidden(*panel);
    return panel;
}

}  // namespace

void KeepPlacesOfMeasuringButtons(TOffsets& w) {
    // Hidden while the console's Reset runs.
    for (int a = 0; a < kAxisCount; ++a) KeepPlaceWhenHidden(*View(*w.MeasureButton(a)));
}

// sizeHint already reflects every layout added above, so this must run after the window is filled.
void SizeOffsetsWindow(QWidget& window) { window.resize(window.sizeHint()); }

QWidget* LayOutOffsetsWindow(TOffsets& w) {
    QWidget* window = View(w);
    if (window->layout()) return window;
    auto* whole = new QVBoxLayout(window);
    whole->addWidget(OffsetsByAxisBox(w));
    whole->addWidget(ToolTablesBox(w, kToolCount));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ToolLengthMeasuringBox(w, "Z reference\nvalue"));
    auto* sensor = new QVBoxLayout;
    sensor->addWidget(View(w.SensorCheck));
    sensor->addWidget(ProbePanel(w));
    bottom->addLayout(sensor);
    bottom->addStretch(1);
    View(w.BitBtn1)->setMinimumSize(90, 36);
    // OK sits at the right end after the stretch, aligned with the bottom of the tallest
    // neighbour.
    bottom->addWidget(View(w.BitBtn1), 0, Qt::AlignBottom);
    whole->addLayout(bottom);
    KeepPlacesOfMeasuringButtons(w);
    // Sized last, once every part and kept place is in the layout.
    SizeOffsetsWindow(*window);
    return window;
}
