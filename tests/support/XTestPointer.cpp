/*
 * Clicks the left mouse button on the X server through its test extension, from a connection
 * opened at construction; a click moves the pointer, presses and releases button 1, then syncs.
 */
#include "XTestPointer.h"

// Qt before Xlib, whose macros (Bool, Status) clash with Qt's names.
#include <QPoint>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XTestPointer::XTestPointer() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        why_ = "no X display";
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) why_ = "the X display has no test extension";
}

XTestPointer::~XTestPointer() {
    if (display_) XCloseDisplay(display_);
}

void XTestPointer::Click(const QPoint& global) {
    if (!Ready()) return;
    constexpr unsigned int kLeftButton = 1;
    // Screen -1 means the pointer's current screen; the coordinates are absolute.
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display_, kLeftButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, kLeftButton, False, CurrentTime);
    XSync(display_, False);
}

// The centre is mapped from widget to screen coordinates.
void XTestPointer::Click(const QWidget& widget) { Click(widget.mapToGlobal(widget.rect().center())); }
