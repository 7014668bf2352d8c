#pragma once
// The operator's mouse on an X display: the pointer moved and its left
// button clicked through the X server's test extension, so that a click
// reaches the console as any click does, through the X server and Qt's own
// mouse handling (a menu's title, one of its items, a button).
#include <string>

struct _XDisplay;
class QWidget;
class QPoint;

class XTestPointer {
public:
    // Opens a connection of its own to $DISPLAY.
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    bool Ready() const { return display_ != nullptr && why_.empty(); }
    const std::string& Why() const { return why_; }

    // Moves the pointer to the point of the screen and clicks the left
    // button there; the events are with the server when this returns.
    void Click(const QPoint& global);
    // The centre of the widget.
    void Click(const QWidget& widget);

private:
    _XDisplay* display_ = nullptr;
    std::string why_;
};
