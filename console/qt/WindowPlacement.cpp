#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "ControlUnit.h"
#include "Offsets.h"
#include "RunMDI.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "ViewBinding.h"
#include "Views.h"
#include "forms/SerialTestWindow.h"
#include "forms/VParameters_Axis.h"
#include "forms/Vparameters.h"
#include "forms/Vtest.h"

namespace placement {

namespace {

// The part of `area` from `top` down.
QRect From(const QRect& area, int top) { return QRect(QPoint(area.left(), top), area.bottomRight()); }

bool Holds(const QRect& band, QSize size) { return size.width() <= band.width() && size.height() <= band.height(); }

QRect AtTopRight(const QRect& band, QSize size) {
    return QRect(QPoint(band.right() - size.width() + 1, band.top()), size);
}

// The bands of `room` around the status line, in the order they are tried.
std::vector<QRect> BandsBeside(const QRect& room, const QRect& status) {
    if (!status.isValid() || !room.intersects(status)) return {};
    return {QRect(QPoint(status.right() + 1, room.top()), room.bottomRight()),
            QRect(room.topLeft(), QPoint(room.right(), status.top() - 1)),
            QRect(QPoint(room.left(), status.bottom() + 1), room.bottomRight()),
            QRect(room.topLeft(), QPoint(status.left() - 1, room.bottom()))};
}

}  // namespace

QRect PlacedFrame(QSize preferred, QSize least, const Landmarks& room) {
    const QRect& area = room.area;
    if (!area.isValid()) return QRect(QPoint(0, 0), preferred);
    QRect below = room.menuBar.isValid() ? From(area, std::max(area.top(), room.menuBar.bottom() + 1)) : area;
    // A window that cannot be made to fit below the menu bar may cover it.
    if (!Holds(below, least.boundedTo(area.size()))) below = area;
    const QSize size = preferred.boundedTo(below.size()).expandedTo(least).boundedTo(area.size());
    for (const QRect& band : BandsBeside(below, room.statusLine))
        if (Holds(band, size)) return AtTopRight(band, size);
    return AtTopRight(below, size).intersected(area);
}

namespace {

// Set on a window once it has been placed beside the shown main window.
constexpr char kPlaced[] = "placedBesideMainWindow";

QRect GlobalRect(QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

Landmarks LandmarksOf(TControl_Unit& c) {
    Landmarks room;
    QWidget* main = View(c);
    const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (screen) room.area = screen->availableGeometry();
    if (main->isVisible() && !main->isMinimized()) {
        room.menuBar = GlobalRect(*View(c.MainMenu1));
        room.statusLine = GlobalRect(*View(c.Edit1));
    }
    return room;
}

// The window's frame beyond its client area: as the window manager gave it,
// else as it gave the main window's, else none.
QMargins FrameMargins(QWidget& window, QWidget& main) {
    for (QWidget* w : {&window, &main}) {
        if (const QWindow* handle = w->windowHandle()) {
            const QMargins margins = handle->frameMargins();
            if (!margins.isNull()) return margins;
        }
    }
    return {};
}

QSize Grown(QSize size, const QMargins& m) { return size + QSize(m.left() + m.right(), m.top() + m.bottom()); }

void Place(QWidget& window, TControl_Unit& c) {
    QWidget* main = View(c);
    const Landmarks room = LandmarksOf(c);
    const QMargins margins = FrameMargins(window, *main);
    // The size the window's layout will give it, also before it first ran.
    if (window.layout()) window.layout()->activate();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QSize size = window.size().expandedTo(least);
    const QRect frame(window.pos(), Grown(size, margins));
    if (window.property(kPlaced).toBool() && room.area.contains(frame)) return;
    const QRect placed = PlacedFrame(Grown(size, margins), Grown(least, margins), room);
    window.resize(placed.size().shrunkBy(margins));
    window.move(placed.topLeft());
    if (room.menuBar.isValid()) window.setProperty(kPlaced, true);
}

std::vector<TForm*> OtherWindows() {
    return {Vtest, VParameters_Axis, VGraphicsXYZ, VIsometric, Offsets, VRunMDI, Vparameters, VDigitize, Main};
}

}  // namespace

void PlaceWindowsBesideMainWindow(TControl_Unit& c) {
    for (TForm* form : OtherWindows()) {
        if (!form) continue;
        QWidget* window = View(*form);
        // Before the window is mapped: it opens where it is placed; and
        // again should it grow past the screen's edge.
        new views::EventHook(window, [window, &c](QEvent& event) {
            if (event.type() == QEvent::Show || (event.type() == QEvent::Resize && window->isVisible()))
                Place(*window, c);
            return false;
        });
    }
    QWidget* main = View(c);
    new views::EventHook(main, [&c](QEvent& event) {
        if (event.type() != QEvent::Show) return false;
        // Windows that opened before the main window, placed again beside it.
        for (TForm* form : OtherWindows()) {
            if (!form) continue;
            QWidget* window = View(*form);
            if (window->isVisible() && !window->property(kPlaced).toBool()) Place(*window, c);
        }
        return false;
    });
}

}  // namespace placement
