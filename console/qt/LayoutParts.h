#pragma once
// Small pieces the console's window layouts share: fonts, rows, widths that
// fit a text, and widgets that keep their place while hidden.
#include <QBoxLayout>
#include <QFont>
#include <QFontMetrics>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

#include <initializer_list>

#include "ConsoleFonts.h"

namespace layout {

// Positions and registers are read from across the shop: fixed-width digits.
inline void FixedFont(QWidget& widget, int pointSize, bool bold) {
    widget.setFont(console_fonts::FixedFont(pointSize, bold));
}

inline void Bold(QWidget& widget, int pointSize) {
    QFont font = widget.font();
    font.setPointSize(pointSize);
    font.setBold(true);
    widget.setFont(font);
}

// A control that the console hides and shows again leaves its space empty
// while hidden, so nothing moves under the operator's pointer.
inline void KeepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

// Wide enough for `sample` in the widget's own font, plus its frame.
inline void WideEnoughFor(QWidget& widget, const QString& sample, int frame = 14) {
    widget.setMinimumWidth(QFontMetrics(widget.font()).horizontalAdvance(sample) + frame);
}

inline QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

}  // namespace layout
