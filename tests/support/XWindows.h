#pragma once
// Top-level windows as the X server sees them, through a connection of the
// test's own: where a window stands on the screen, whether it is mapped,
// which of two stands in front, and a close asked as a window manager asks
// it (WM_DELETE_WINDOW).
//
// The stacking order is the order of the root window's children, bottom
// first. Under a window manager a client window stands inside a frame that is
// itself a child of the root: positions and order are those of that frame.
#include <string>
#include <vector>

struct _XDisplay;

namespace xwindows {

using WindowId = unsigned long;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }  // one past the last column
    int Bottom() const { return y + height; }
    bool Contains(const Rect& inner) const {
        return inner.x >= x && inner.y >= y && inner.Right() <= Right() && inner.Bottom() <= Bottom();
    }
    bool Intersects(const Rect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
    bool operator==(const Rect&) const = default;
};

std::string ToString(const Rect& rect);

class XServer {
public:
    // Opens a connection of its own to $DISPLAY.
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ready() const { return display_ != nullptr; }
    const std::string& Why() const { return why_; }

    // The whole screen.
    Rect Screen();
    // The child of the root that holds `window` (the window itself without
    // a window manager, its frame with one).
    WindowId TopLevel(WindowId window);
    // The top-level's rectangle on the screen, its border included.
    Rect Frame(WindowId window);
    // Where the window's own top-left corner stands on the screen.
    void Origin(WindowId window, int& x, int& y);
    // The window and its top-level are mapped.
    bool Viewable(WindowId window);
    // The top-levels from the bottom of the stack to its top.
    std::vector<WindowId> StackingOrder();
    // `upper`'s top-level stands above `lower`'s.
    bool InFrontOf(WindowId upper, WindowId lower);
    // The window's place in `StackingOrder`, -1 when not there.
    int StackingIndex(WindowId window);

    // The name the running window manager gives itself, empty when none
    // runs (one that runs sets _NET_SUPPORTING_WM_CHECK on the root).
    std::string WindowManagerName();
    // Waits for a window manager to take the screen, up to `timeoutMs`.
    bool WaitForWindowManager(int timeoutMs);

    // Asks the window's program to close it, as a window manager does when
    // the operator clicks the title bar's close button.
    void SendClose(WindowId window);

private:
    _XDisplay* display_ = nullptr;
    std::string why_;
};

}  // namespace xwindows
