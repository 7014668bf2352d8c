#pragma once
// Where a window's controls stand on screen, for layout tests: the visible
// controls that hold no others, their rectangles in the window, overlaps,
// texts that do not fit their control, and faces other than the console's
// own (a fit judged in another face would hold on this machine only).
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConsoleFonts.h"
#include "Controls.h"
#include "Views.h"

namespace geometry {

// Lets the window's layouts take in every pending change.
inline void Settle(QWidget& window) {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (window.layout()) window.layout()->activate();
    }
}

// The controls of `form` that are shown and hold no other control.
inline std::vector<TControl*> VisibleLeafControls(TForm& form) {
    std::vector<TControl*> leaves;
    QWidget* window = View(form);
    std::vector<TControl*> pending(form.Children().begin(), form.Children().end());
    while (!pending.empty()) {
        TControl* control = pending.back();
        pending.pop_back();
        if (!control->Children().empty()) {
            pending.insert(pending.end(), control->Children().begin(), control->Children().end());
            continue;
        }
        QWidget* view = ExistingView(*control);
        if (view && view->isVisibleTo(window)) leaves.push_back(control);
    }
    return leaves;
}

inline QRect RectInWindow(QWidget& window, QWidget& view) {
    return QRect(view.mapTo(&window, QPoint(0, 0)), view.size());
}

// Name -> rectangle of every visible leaf control except `excluded`.
inline std::map<std::string, QRect> Places(TForm& form, const std::set<std::string>& excluded = {}) {
    std::map<std::string, QRect> places;
    QWidget* window = View(form);
    for (TControl* control : VisibleLeafControls(form)) {
        if (excluded.count(control->Name())) continue;
        places[control->Name()] = RectInWindow(*window, *ExistingView(*control));
    }
    return places;
}

// The control is drawn in one of the console's two faces.
inline bool InConsoleFace(const QWidget& view) {
    const QString family = console_fonts::ResolvedFamily(view.font());
    return family == console_fonts::kTextFamily || family == console_fonts::kFixedFamily;
}

// One line per control outside the window, pair of overlapping controls,
// control too narrow for its text, and control in a face of its own.
inline std::vector<std::string> LayoutFaults(TForm& form) {
    std::vector<std::string> faults;
    QWidget* window = View(form);
    const std::vector<TControl*> leaves = VisibleLeafControls(form);
    std::vector<std::pair<std::string, QRect>> rects;
    for (TControl* control : leaves) {
        QWidget* view = ExistingView(*control);
        const QRect rect = RectInWindow(*window, *view);
        if (!window->rect().contains(rect)) faults.push_back(control->Name() + " lies outside the window");
        for (const auto& [other, otherRect] : rects) {
            if (rect.intersects(otherRect)) faults.push_back(control->Name() + " overlaps " + other);
        }
        rects.emplace_back(control->Name(), rect);
        if (!InConsoleFace(*view))
            faults.push_back(control->Name() + " is drawn in " +
                             console_fonts::ResolvedFamily(view->font()).toStdString());
        const QFontMetrics metrics(view->font());
        if (auto* label = qobject_cast<QLabel*>(view)) {
            if (metrics.horizontalAdvance(label->text()) > label->contentsRect().width())
                faults.push_back(control->Name() + " cuts its text");
        } else if (auto* edit = qobject_cast<QLineEdit*>(view)) {
            // The edit's frame and inner margins take a few pixels.
            if (metrics.horizontalAdvance(edit->text()) + 8 > edit->width())
                faults.push_back(control->Name() + " cuts its text");
        } else if (qobject_cast<QPushButton*>(view) || qobject_cast<QCheckBox*>(view)) {
            if (view->width() < view->minimumSizeHint().width()) faults.push_back(control->Name() + " cuts its caption");
        }
        if (view->height() < view->minimumSizeHint().height()) faults.push_back(control->Name() + " is squeezed");
    }
    return faults;
}

}  // namespace geometry
