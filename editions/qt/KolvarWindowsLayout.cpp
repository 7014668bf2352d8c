/*
 * Builds the Qt layouts of the earlier edition's offsets and parameters windows from the shared
 * layout pieces. The offsets window stacks, top to bottom: offsets by axis, a tool table of
 * kKolvarToolCount tools, a two-row grid of probe controls placed straight on the window, and a
 * bottom row holding the tool-length measuring box and BitBtn1. The parameters window hands the
 * shared builder a lambda that adds a port row and a tool-rack grid. Probe controls are set to
 * keep their place when hidden, so showing or hiding them does not move the rest.
 */
#include "KolvarWindowsLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "KolvarParameterFile.h"
#include "LayoutParts.h"
#include "Offsets.h"
#include "OffsetsWindowLayout.h"
#include "ParametersWindowLayout.h"
#include "Views.h"
#include "Vparameters.h"

using layout::KeepPlaceWhenHidden;

namespace {

// "Use Sensor" and, beside it, the cycle buttons over the settings; each
// keeps its place while hidden, so that nothing moves when they appear.
QGridLayout* ProbeControls(TOffsets& w) {
    // Row 0 holds "Use Sensor" in column 0 and the seven cycle buttons in columns 1 to 7.
    auto* grid = new QGridLayout;
    grid->addWidget(View(w.SensorCheck), 0, 0);
    int column = 1;
    for (TButton* button : {&w.InCenter, &w.OutCenter, &w.PositiveX, &w.NegativeX, &w.PositiveY, &w.NegativeY,
                            &w.NegativeZ}) {
        QPushButton* view = View(*button);
        KeepPlaceWhenHidden(*view);
        grid->addWidget(view, 0, column++);
    }
    // Row 1 holds label/edit pairs at columns 1–2, 3–4 and 5–6, so each setting sits under two of
    // the buttons.
    const std::pair<TLabel*, TEdit*> settings[] = {{&w.Label5, &w.Feed}, {&w.Label3, &w.ZDeep}, {&w.Label32, &w.LDist}};
    column = 1;
    for (const auto& [label, edit] : settings) {
        KeepPlaceWhenHidden(*View(*label));
        grid->addWidget(View(*label), 1, column, Qt::AlignRight);
        KeepPlaceWhenHidden(*OffsetValueView(*edit));
        grid->addWidget(View(*edit), 1, column + 1);
        column += 2;
    }
    return grid;
}

// The port under its label, with the baud rate.
QHBoxLayout* Port(TVparameters& w) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Serial  COM port (-1 none)"));
    row->addWidget(ParameterValueView(w.ComPortNumber));
    row->addWidget(new QLabel("115200 baud"));
    row->addStretch(1);
    return row;
}

// Tool 1's machine position and the offset to the next tool, X Y Z A under
// one heading whose letters the edits stand under: each column is as wide as
// a letter and the blanks after it.
QGridLayout* ToolRack(TVparameters& w) {
    auto* grid = new QGridLayout;
    auto* heading = new QLabel("X                  Y                Z                A");
    const QFontMetrics metrics(heading->font());
    // The pitch is the width of one letter plus its trailing blanks, which is the distance between
    // letters in the heading text.
    const int pitch = metrics.horizontalAdvance("Y                ");
    // A negative spacing means the style decides, so 6 pixels is used instead to keep the
    // arithmetic below positive.
    const int spacing = grid->horizontalSpacing() > 0 ? grid->horizontalSpacing() : 6;
    // Centres the "X" over the first edit, which is pitch − spacing wide; with pitch 100, spacing
    // 6 and an X 8 wide, the edit is 94 wide and the indent is 43, so X spans 43..51.
    heading->setIndent((pitch - spacing - metrics.horizontalAdvance("X")) / 2);
    grid->addWidget(heading, 0, 1, 1, 4);
    grid->addWidget(new QLabel("Tool 1 Mach Pos."), 1, 0);
    grid->addWidget(new QLabel("Offset to next tool: "), 2, 0);
    const char* axes[] = {"X", "Y", "Z", "A"};
    for (int a = 0; a < kAxisCount; ++a) {
        for (int row : {1, 2}) {
            // Row 1 reads the ToolHome edits and row 2 the ToolOffset edits, looked up by name,
            // e.g. "ToolOffsetZ".
            TEdit* edit = w.RackEdit(std::string(row == 1 ? "ToolHome" : "ToolOffset") + axes[a]);
            QLineEdit* view = ParameterValueView(*edit);
            // An edit plus the grid gap is exactly one pitch, so each column lines up under its
            // heading letter.
            view->setFixedWidth(pitch - spacing);
            grid->addWidget(view, row, a + 1);
        }
    }
    // The empty column 5 takes all spare width, keeping the four edit columns packed at the left.
    grid->setColumnStretch(5, 1);
    return grid;
}

}  // namespace

QWidget* LayOutKolvarOffsetsWindow(TOffsets& w) {
    QWidget* window = View(w);
    // A window that already has a layout is returned untouched, so a second call does not add its
    // widgets twice.
    if (window->layout()) return window;
    auto* whole = new QVBoxLayout(window);
    whole->addWidget(OffsetsByAxisBox(w));
    whole->addWidget(ToolTablesBox(w, kKolvarToolCount));
    whole->addLayout(ProbeControls(w));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ToolLengthMeasuringBox(w, "Value"));
    bottom->addStretch(1);
    View(w.BitBtn1)->setMinimumSize(90, 36);
    bottom->addWidget(View(w.BitBtn1), 0, Qt::AlignBottom);
    whole->addLayout(bottom);
    KeepPlacesOfMeasuringButtons(w);
    SizeOffsetsWindow(*window);
    return window;
}

QWidget* LayOutKolvarParametersWindow(TVparameters& w) {
    return LayOutParametersWindowWith(w, [&w] {
        auto* part = new QWidget;
        auto* column = new QVBoxLayout(part);
        column->setContentsMargins(0, 0, 0, 0);
        column->addLayout(Port(w));
        column->addSpacing(12);
        column->addLayout(ToolRack(w));
        return part;
    });
}
