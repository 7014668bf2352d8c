/*
 * Lays out the input/output test window and the serial test window in grids built from the forms'
 * own widgets, which View hands back as Qt widgets. Both builders return at once when the window
 * already has a layout, so calling them again adds nothing.
 */
#include "TestWindowsLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ConsoleFonts.h"
#include "Views.h"
#include "forms/SerialTestWindow.h"
#include "forms/Vtest.h"

namespace {

// Bit patterns line up only in a fixed-width font.
void FixedWidth(QWidget& widget) { widget.setFont(console_fonts::FixedFont()); }

}  // namespace

QWidget* LayOutTestWindow(TVtest& w) {
    QWidget* window = View(w);
    // A widget holds one layout, so a second QGridLayout made on it would not be installed.
    if (window->layout()) return window;
    // Over the main window while the operator works there.
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* grid = new QGridLayout(window);
    int row = 0;
    grid->addWidget(View(w.Label1), row++, 0, 1, 2);
    for (TLabel* bits : {&w.Data_in1, &w.Data_in2, &w.data_in3}) grid->addWidget(View(*bits), row++, 1);
    grid->addWidget(View(w.Label2), row++, 0, 1, 2);
    grid->addWidget(View(w.Data_out), row++, 1);
    // One row per axis: its heading goes in column 0 and its status bits in column 1, and the row
    // advances after each pair.
    for (int n = 0; n < kAxisCount; ++n) {
        grid->addWidget(View(*w.AxisHeading(n)), row, 0);
        grid->addWidget(View(*w.AxisStatusLabel(n)), row++, 1);
    }
    for (TLabel* bits : {&w.Data_in1, &w.Data_in2, &w.data_in3, &w.Data_out, &w.axis_0_status, &w.axis_1_status,
                         &w.axis_2_status, &w.axis_3_status})
        FixedWidth(*View(*bits));
    // The row is not advanced here: the button closes the last row, right-aligned under the status
    // column.
    grid->addWidget(View(w.BitBtn1), row, 1, Qt::AlignRight);
    return window;
}

QWidget* LayOutSerialTestWindow(TMain& w) {
    QWidget* window = View(w);
    if (window->layout()) return window;
    auto* grid = new QGridLayout(window);
    grid->addWidget(View(w.Program1), 0, 0, 1, 2);
    // The two edits look alike: each says what it takes.
    grid->addWidget(new QLabel("Baud rate"), 1, 0);
    grid->addWidget(new QLabel("COM port"), 1, 1);
    grid->addWidget(View(w.BaudRate), 2, 0);
    grid->addWidget(View(w.Com), 2, 1);
    grid->addWidget(View(w.OpenPort), 3, 0);
    grid->addWidget(View(w.Transmit), 3, 1);
    return window;
}
