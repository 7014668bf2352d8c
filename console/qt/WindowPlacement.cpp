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
#include "VParameters_Axis.h"
#include "Vparameters.h"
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

// Properties of a placed window: placed beside the shown main window; the
// frame margins its place was worked out with (its own, the main window's
// as a guess, or none), to be placed once more when the window manager
// gives it other ones; the client area it was given, which tells whether
// the operator has moved it since.
constexpr char kPlaced[] = "placedBesideMainWindow";
constexpr char kPlacedWithFrame[] = "placedWithFrame";
constexpr char kGiven[] = "placedAt";
constexpr char kExposureHooked[] = "placedOnExposure";
constexpr int kFrameShiftPx = 40;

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

// The frame the window manager put round the window, none before it did
// (and none without a window manager). While the window manager reparents
// the window into its frame, Qt can report negative margins for a moment:
// none either, until the frame stands.
QMargins OwnFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
    return m;
}

// Margins kept in a property, as a rectangle's corners.
QRect Stored(const QMargins& m) { return QRect(QPoint(m.left(), m.top()), QPoint(m.right(), m.bottom())); }

QSize Grown(QSize size, const QMargins& m) { return size + QSize(m.left() + m.right(), m.top() + m.bottom()); }

QRect FrameAround(const QRect& client, const QMargins& m) { return client.marginsAdded(m); }

enum class Why { Shown, Resized, Framed, MainWindowMoved };

// Gives the window its place, unless the one it has will do.
void Place(QWidget& window, TControl_Unit& c, Why why) {
    static bool placing = false;
    if (placing) return;
    QWidget* main = View(c);
    const QMargins own = OwnFrameMargins(window);
    const bool guessed = own.isNull() && !OwnFrameMargins(*main).isNull();
    const QMargins margins = guessed ? OwnFrameMargins(*main) : own;
    const Landmarks room = LandmarksOf(c);
    // The size the window's layout will give it, also before it first ran.
    if (window.layout()) window.layout()->activate();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QSize size = window.size().expandedTo(least);
    const bool whole = room.area.contains(FrameAround(QRect(window.geometry().topLeft(), size), margins));
    switch (why) {
    case Why::Shown:
        if (window.property(kPlaced).toBool() && whole) return;
        break;
    case Why::Resized:
        if (whole) return;
        break;
    case Why::Framed:
        // Placed before the window manager framed it, with no frame or the
        // main window's: a taller title bar would push it past the bottom.
        if (own.isNull() || window.property(kPlacedWithFrame).toRect() == Stored(own)) return;
        break;
    case Why::MainWindowMoved:
        // Where it was put, not where the operator has moved it since (a
        // window manager's frame shifts it by no more than its margins).
        if ((window.property(kGiven).toRect().topLeft() - window.geometry().topLeft()).manhattanLength() >
            kFrameShiftPx)
            return;
        break;
    }
    placing = true;
    const QRect frame = PlacedFrame(Grown(size, margins), Grown(least, margins), room);
    // The client area: where a window manager puts the frame round it.
    window.setGeometry(frame.marginsRemoved(margins));
    window.setProperty(kGiven, window.geometry());
    window.setProperty(kPlacedWithFrame, Stored(margins));
    if (room.menuBar.isValid()) window.setProperty(kPlaced, true);
    placing = false;
}

// A window shown again where it already stands gets no move event when the
// window manager frames it: its exposure, once framed, tells that instead.
void HookExposure(QWidget& window, TControl_Unit& c) {
    QWindow* handle = window.windowHandle();
    if (!handle || window.property(kExposureHooked).value<QObject*>() == handle) return;
    window.setProperty(kExposureHooked, QVariant::fromValue<QObject*>(handle));
    new views::EventHook(handle, [&window, handle, &c](QEvent& event) {
        if (event.type() == QEvent::Expose && handle->isExposed() && window.isVisible())
            Place(window, c, Why::Framed);
        return false;
    });
}

std::vector<TForm*> OtherWindows() {
    return {Vtest, VParameters_Axis, VGraphicsXYZ, VIsometric, Offsets, VRunMDI, Vparameters, VDigitize, Main};
}

}  // namespace

void PlaceWindowsBesideMainWindow(TControl_Unit& c) {
    for (TForm* form : OtherWindows()) {
        if (!form) continue;
        QWidget* window = View(*form);
        // On show, before the window is mapped: it opens where it is placed.
        // Grown past the screen's edge: placed again. Framed by the window
        // manager with other margins than its place was worked out with
        // (seen as it moves or is exposed): placed again with its own.
        new views::EventHook(window, [window, &c](QEvent& event) {
            switch (event.type()) {
            case QEvent::Show:
                Place(*window, c, Why::Shown);
                HookExposure(*window, c);
                break;
            case QEvent::Resize:
                if (window->isVisible()) Place(*window, c, Why::Resized);
                [[fallthrough]];
            case QEvent::Move:
                if (window->isVisible()) Place(*window, c, Why::Framed);
                break;
            default:
                break;
            }
            return false;
        });
    }
    // Windows that opened before the main window, placed again beside it
    // when it appears; and windows still where they were put, again when
    // the main window moves (as when the window manager first frames it).
    QWidget* main = View(c);
    new views::EventHook(main, [main, &c](QEvent& event) {
        const bool shown = event.type() == QEvent::Show;
        const bool moved = (event.type() == QEvent::Move || event.type() == QEvent::Resize) && main->isVisible();
        if (!shown && !moved) return false;
        for (TForm* form : OtherWindows()) {
            if (!form) continue;
            QWidget* window = View(*form);
            if (shown && window->isVisible() && !window->property(kPlaced).toBool()) Place(*window, c, Why::Shown);
            // Hidden ones too, for when they are shown again.
            if (moved && window->property(kPlaced).toBool()) Place(*window, c, Why::MainWindowMoved);
        }
        return false;
    });
}

}  // namespace placement
