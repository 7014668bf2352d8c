/*
 * Builds the plot window and the isometric window from the forms' widgets. The plot window nests
 * splitters: XY over XZ on the left, the control panel over YZ on the right, and the two columns
 * side by side, each plane view being an image framed in its panel. The isometric window puts its
 * image beside a column of buttons. Borders and CentresAndScale fill two-column grids from label
 * and edit pairs, with every edit sized by Number.
 */
#include "ToolPathWindowsLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "LayoutParts.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"

using layout::Bold;
using layout::KeepPlaceWhenHidden;
using layout::Row;
using layout::WideEnoughFor;

namespace {

// An image that takes the room its window gives it, down to a small size.
QWidget* Picture(TImage& image) {
    QWidget* view = View(image);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Expanding both ways, so a splitter or box hands any spare room to the image; the minimum
    // keeps it at least 120 by 80 pixels.
    view->setMinimumSize(120, 80);
    return view;
}

// A plane view in its white panel.
QWidget* PlaneView(TPanel& panel, TImage& image) {
    QFrame* frame = View(panel);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(frame);
    // One-pixel margins leave the panel's frame visible round the image.
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(Picture(image));
    return frame;
}

QLineEdit* Number(TEdit& edit) {
    QLineEdit* view = View(edit);
    // Room for a sign, six integer digits and three decimals.
    WideEnoughFor(*view, "-999999.999");
    return view;
}

QGroupBox* Borders(TVGraphicsXYZ& w) {
    auto* box = new QGroupBox("Borders");
    auto* grid = new QGridLayout(box);
    const std::pair<const char*, TEdit*> fields[] = {{"Max X", &w.Max_X}, {"Min X", &w.Min_X}, {"Max Y", &w.Max_Y},
                                                     {"Min Y", &w.Min_Y}, {"Max Z", &w.Max_Z}, {"Min Z", &w.Min_Z}};
    for (int n = 0; n < 6; ++n) {
        // Pair n goes to row n / 2, with its label at column (n % 2) * 2 and its edit right of it.
        // For n = 3, Min Y, that is row 1, columns 2 and 3, so each Max stands left of its Min.
        grid->addWidget(new QLabel(fields[n].first), n / 2, (n % 2) * 2);
        grid->addWidget(Number(*fields[n].second), n / 2, (n % 2) * 2 + 1);
    }
    return box;
}

QGroupBox* CentresAndScale(TVGraphicsXYZ& w) {
    auto* box = new QGroupBox("Centers");
    auto* grid = new QGridLayout(box);
    const std::pair<const char*, TEdit*> fields[] = {
        {"X", &w.EditCenterX}, {"Y", &w.EditCenterY}, {"Z", &w.EditCenterZ}, {"Scale", &w.EditScale}};
    // Four pairs by the same index arithmetic as Borders: X and Y in row 0, Z and Scale in row 1.
    for (int n = 0; n < kAxisCount; ++n) {
        grid->addWidget(new QLabel(fields[n].first), n / 2, (n % 2) * 2);
        grid->addWidget(Number(*fields[n].second), n / 2, (n % 2) * 2 + 1);
    }
    return box;
}

// The borders, the two ways between borders and centres, the centres, the
// buttons and the contour text; its place stays when the text is hidden.
QWidget* ControlPanel(TVGraphicsXYZ& w) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(Borders(w));
    auto* ways = new QGridLayout;
    ways->addWidget(new QLabel("Centers from Borders ------------------------>"), 0, 0);
    ways->addWidget(View(w.BCalculate), 0, 1);
    ways->addWidget(new QLabel("Borders from Centers <----------------------"), 1, 0);
    ways->addWidget(View(w.Button1), 1, 1);
    column->addLayout(ways);
    column->addWidget(CentresAndScale(w));
    column->addLayout(Row({View(w.Auto_Scale), View(w.Berrase), View(w.BitBtn1)}));
    column->addLayout(Row({View(w.ShowProg), View(w.StopProg), static_cast<QWidget*>(View(w.CheckMCL))}));
    QListView* text = View(w.RichEditMCL);
    // Never shorter than its own minimum hint; with stretch 1 below, it takes whatever height the
    // panel has left.
    text->setMinimumHeight(text->minimumSizeHint().height());
    KeepPlaceWhenHidden(*text);
    column->addWidget(text, 1);
    return panel;
}

}  // namespace

QWidget* LayOutGraphicsWindow(TVGraphicsXYZ& w) {
    QWidget* window = View(w);
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(PlaneView(w.PanelXY, w.XY));
    left->addWidget(PlaneView(w.PanelXZ, w.XZ));
    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(ControlPanel(w));
    right->addWidget(PlaneView(w.PanelYZ, w.YZ));
    right->setCollapsible(0, false);  // the controls stay whole; YZ gives way
    auto* whole = new QSplitter(Qt::Horizontal);
    whole->addWidget(left);
    whole->addWidget(right);
    auto* box = new QVBoxLayout(window);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(whole);
    // About the design size of the window; on a 1280x800 screen it fits
    // beside the main window's status line.
    window->resize(700, 600);
    return window;
}

QWidget* LayOutIsometricWindow(TVIsometric& w) {
    QWidget* window = View(w);
    auto* buttons = new QVBoxLayout;
    for (TButton* button : {&w.Erase, &w.Show_Prog, &w.Auto_Scale}) buttons->addWidget(View(*button));
    // The stretch pushes BitBtn1 to the bottom, apart from the three action buttons.
    buttons->addStretch(1);
    buttons->addWidget(View(w.BitBtn1));
    auto* whole = new QHBoxLayout(window);
    whole->setContentsMargins(2, 2, 2, 2);
    whole->addWidget(Picture(w.Iso), 1);
    whole->addLayout(buttons);
    window->resize(820, 510);
    return window;
}
