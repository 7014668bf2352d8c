#include "PositionColumns.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "ControlUnit.h"
#include "NumberText.h"
#include "Views.h"

namespace {

// Before the first Reset: a travel of ten metres with three decimals.
const char* const kWidestBeforeReset = "-19999.999";

// A label's text never touches the box's edge or its neighbour.
constexpr int kColumnGapPx = 8;

}  // namespace

std::string WidestPositionText(const TControl_Unit& c) {
    if (c.Views.PositionFormat().empty()) return kWidestBeforeReset;
    std::string widest;
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = c.Params.Axis[n];
        if (!c.Axes[n].Present || p.Convert <= 0) continue;
        // A work position is a machine position less an offset, both inside
        // the travel: at most the whole travel away from zero.
        const long double travelMm =
            (static_cast<long double>(p.Limit_pos) - static_cast<long double>(p.Limit_Neg)) / 1000.0L;
        const std::string text = FormatFloat(c.Views.PositionFormat(), -std::fabs(travelMm) / p.Convert);
        if (text.size() > widest.size()) widest = text;
    }
    return widest.empty() ? kWidestBeforeReset : widest;
}

void FitPositionColumns(TControl_Unit& c) {
    const QString widest = QString::fromStdString(WidestPositionText(c));
    TLabel* headings[3] = {&c.Label6, &c.Label11, &c.Label12};
    for (int column = 0; column < 3; ++column) {
        int width = 0;
        for (int n = 0; n < kAxisCount; ++n) {
            QLabel* label = View(*c.AxisLabels[n][column]);
            width = std::max(width, QFontMetrics(label->font()).horizontalAdvance(widest) + kColumnGapPx);
        }
        // Of a fixed size: a label that may change its size makes Qt lay the
        // window out again for every new text, ten times a second per
        // moving axis while a program runs. Its height is that of a line.
        for (int n = 0; n < kAxisCount; ++n) {
            QLabel* label = View(*c.AxisLabels[n][column]);
            label->setFixedSize(width, label->sizeHint().height());
        }
        View(*headings[column])->setMinimumWidth(width);
    }
}
