#pragma once
// Where the console's windows open: whole in the screen's free area, below
// the main window's menu bar, and beside its status line wherever their size
// leaves room there, at the right of the screen, where the main window shows
// the program and not the machine. A window keeps the place it was given (or
// where the operator moved it) while that is whole on the screen.
#include <QRect>
#include <QSize>

class TControl_Unit;

namespace placement {

// What a window must stand beside, in screen coordinates. The menu bar and
// status line are empty while the main window is not on the screen.
struct Landmarks {
    QRect area;  // the screen less the desktop's panels
    QRect menuBar;
    QRect statusLine;
};

// The outer rectangle (frame included) for a window whose frame would be
// `preferred` and can be no smaller than `least`: no larger than the area
// below the menu bar (the whole area when even `least` does not fit below
// it), in the first of the bands right of, above, below and left of the
// status line that holds it, else below the menu bar; right-aligned, at the
// top.
QRect PlacedFrame(QSize preferred, QSize least, const Landmarks& room);

// Places every other window of the console as it is shown, and those shown
// before the main window once it appears. Once, after the windows' layouts.
void PlaceWindowsBesideMainWindow(TControl_Unit& console);

}  // namespace placement
