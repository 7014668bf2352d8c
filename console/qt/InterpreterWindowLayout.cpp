#include "InterpreterWindowLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "LayoutParts.h"
#include "RunMDI.h"
#include "ViewBinding.h"
#include "Views.h"

using layout::FixedFont;
using layout::WideEnoughFor;

namespace {

// The modal state changes with every block; the line follows it this often
// while the window is shown.
constexpr int kModalRefreshMs = 100;
// Room for the window and its title bar on a 1280x800 screen.
constexpr int kPreferredHeightPx = 720;

std::string GCode(int32_t number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 2) digits.insert(0, "0");
    return "G" + digits;
}

// A register: fixed-width digits, as wide as the values it holds.
QLineEdit* Register(TEdit& edit, const char* widest) {
    QLineEdit* view = View(edit);
    FixedFont(*view, 10, false);
    WideEnoughFor(*view, widest);
    view->setMaximumWidth(view->minimumWidth());
    view->setAlignment(Qt::AlignRight);
    return view;
}

QLabel* ColumnHeading(const char* text) {
    auto* heading = new QLabel(text);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

// The end points and G words of the block before, the active block and the
// next block. End points are computed values of up to 15 digits.
QGroupBox* AxisRegisters(TVRunMDI& w) {
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    grid->addWidget(ColumnHeading("Last"), 0, 1);
    grid->addWidget(ColumnHeading("Active"), 0, 2);
    grid->addWidget(ColumnHeading("Next"), 0, 3);
    const char* rows[] = {"X axis", "Y axis", "Z axis", "A axis"};
    // A position in program units in general format: up to 15 digits after
    // the leading zeros of a single step, as 1 / 1440 mm.
    const char* widest = "-0.000694444444444444";
    for (int n = 0; n < kAxisCount; ++n) {
        grid->addWidget(new QLabel(rows[n]), n + 1, 0);
        grid->addWidget(Register(*w.AxisLast(n), widest), n + 1, 1);
        grid->addWidget(Register(*w.AxisWord(n), widest), n + 1, 2);
        grid->addWidget(Register(*w.AxisNext(n), widest), n + 1, 3);
    }
    grid->addWidget(new QLabel("G code"), 5, 0);
    grid->addWidget(Register(w.Glast, widest), 5, 1);
    grid->addWidget(Register(w.Gcode, widest), 5, 2);
    grid->addWidget(Register(w.Gnext, widest), 5, 3);
    return box;
}

// The other words of the active and the next block, in two halves side by side.
QGroupBox* WordRegisters(TVRunMDI& w) {
    struct Word {
        const char* label;
        TEdit& active;
        TEdit& next;
    };
    const Word words[] = {{"N code", w.Ncode, w.Nnext}, {"F code", w.Fcode, w.Fnext}, {"S code", w.Scode, w.Snext},
                          {"T code", w.Tcode, w.Tnext}, {"R code", w.Rcode, w.Rnext}, {"M code", w.Mcode, w.Mnext},
                          {"Q code", w.Qcode, w.Qnext}, {"I code", w.Icode, w.Inext}, {"J Code", w.Jcode, w.Jnext},
                          {"K code", w.Kcode, w.Knext}, {"D code", w.Dcode, w.Dnext}, {"P code", w.Pcode, w.Pnext},
                          {"H code", w.Hcode, w.Hnext}};
    constexpr int kRowsPerHalf = 7;
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    for (int half = 0; half < 2; ++half) {
        grid->addWidget(ColumnHeading("Active"), 0, 3 * half + 1);
        grid->addWidget(ColumnHeading("Next"), 0, 3 * half + 2);
    }
    for (int i = 0; i < 13; ++i) {
        const int half = i / kRowsPerHalf;
        const int row = i % kRowsPerHalf + 1;
        grid->addWidget(new QLabel(words[i].label), row, 3 * half);
        grid->addWidget(Register(words[i].active, "-00000.0000"), row, 3 * half + 1);
        grid->addWidget(Register(words[i].next, "-00000.0000"), row, 3 * half + 2);
    }
    grid->setColumnMinimumWidth(3, 60);
    return box;
}

QGridLayout* ActiveAndNextCode(TVRunMDI& w) {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Active Code"), 0, 0);
    grid->addWidget(View(w.ActiveLine), 0, 1);
    grid->addWidget(new QLabel("Next Code"), 1, 0);
    grid->addWidget(View(w.NextLine), 1, 1);
    for (TEdit* line : {&w.ActiveLine, &w.NextLine}) FixedFont(*View(*line), 11, true);
    return grid;
}

QGroupBox* ModalStateBox(TVRunMDI& w, QWidget& window) {
    auto* box = new QGroupBox("Modal");
    auto* line = new QLabel(QString::fromStdString(ModalStateText(w)));
    line->setObjectName("ModalState");
    FixedFont(*line, 11, true);
    (new QVBoxLayout(box))->addWidget(line);
    auto* refresh = new QTimer(&window);
    refresh->setInterval(kModalRefreshMs);
    QPointer<QLabel> guarded(line);
    const std::weak_ptr<const int> alive = w.LifeToken();
    QObject::connect(refresh, &QTimer::timeout, line, [&w, &window, guarded, alive] {
        if (alive.expired() || !guarded || !window.isVisible()) return;
        guarded->setText(QString::fromStdString(ModalStateText(w)));
    });
    // Runs only while the window shows: hidden, it woke the console ten
    // times a second for nothing.
    new views::EventHook(&window, [refresh](QEvent& event) {
        if (event.type() == QEvent::Show) refresh->start();
        if (event.type() == QEvent::Hide) refresh->stop();
        return false;
    });
    if (window.isVisible()) refresh->start();
    return box;
}

QHBoxLayout* BlockSearch(TVRunMDI& w) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("N"));
    WideEnoughFor(*View(w.Search_window), "0000000");
    View(w.Search_window)->setMaximumWidth(View(w.Search_window)->minimumWidth());
    row->addWidget(View(w.Search_window));
    row->addWidget(View(w.Search_Window_Check));
    row->addStretch(1);
    row->addWidget(View(w.BitBtn1));
    return row;
}

// No taller than a 1280x800 screen leaves room for (the block queue gives
// way); where it stands is the console's placement's.
void SizeForTheScreen(QWidget& window) {
    const QSize hint = window.sizeHint();
    window.resize(hint.width(), std::max(window.minimumSizeHint().height(), std::min(hint.height(), kPreferredHeightPx)));
}

}  // namespace

std::string ModalStateText(const TVRunMDI& w) {
    const ModalState& modal = w.Modal;
    return GCode(GNumberOf(modal.motion)) + " " + GCode(GNumberOf(modal.plane)) + " " +
           GCode(GNumberOf(modal.distance)) + " " + GCode(modal.exactStop ? 61 : 64) + " " +
           GCode(GNumberOf(modal.returnLevel)) + " " + GCode(GNumberOf(modal.toolLengthSign));
}

QWidget* LayOutInterpreterWindow(TVRunMDI& w) {
    QWidget* window = View(w);
    if (window->layout()) return window;
    auto* whole = new QVBoxLayout(window);
    whole->addLayout(ActiveAndNextCode(w));
    whole->addWidget(AxisRegisters(w));
    whole->addWidget(WordRegisters(w));
    whole->addWidget(ModalStateBox(w, *window));
    auto* queueHeading = new QHBoxLayout;
    queueHeading->addWidget(new QLabel("Block queue"));
    queueHeading->addStretch(1);
    queueHeading->addWidget(View(w.EditSize));
    whole->addLayout(queueHeading);
    FixedFont(*View(w.editMDI), 10, false);
    // Five lines at least: the window then fits below the main window's menu
    // bar on a 1280x800 desktop with title bars.
    View(w.editMDI)->setMinimumHeight(80);
    whole->addWidget(View(w.editMDI), 1);
    whole->addLayout(BlockSearch(w));
    SizeForTheScreen(*window);
    return window;
}
