/*
 * Answers questions about top-level windows by querying the X server on a connection opened at
 * construction. Most queries climb from a window through its parents to the root's child that
 * holds it, then read that child's attributes or its place among the root's children. The window
 * manager is found through a root property, and waiting for one listens for root property changes.
 * A handler that ignores every X error lets a vanished window show up as a failed query.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace xwindows {

namespace {

// Parent and children of a window; false when the window has gone.
bool QueryTree(Display* display, Window window, Window& parent, std::vector<Window>& children) {
    Window root = 0;
    Window* list = nullptr;
    unsigned count = 0;
    // Fails when the window is gone, since the ignoring handler turns the BadWindow into a zero
    // return.
    if (!XQueryTree(display, window, &root, &parent, &list, &count)) return false;
    children.assign(list, list + count);
    if (list) XFree(list);
    return true;
}

// A window property of 8- or 32-bit items, empty when the window lacks it.
std::vector<unsigned char> Property(Display* display, Window window, const char* name, Atom type, int& format,
                                   unsigned long& items) {
    Atom actualType = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    items = 0;
    format = 0;
    // Asks for at most 1024 32-bit units; anything longer is cut.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &items, &after, &data) != Success ||
        !data)
        return {};
    // Xlib hands back 32-bit items as longs, so on a 64-bit build one window id fills 8 bytes, not
    // 4.
    const std::size_t bytes = format == 32 ? items * sizeof(long) : format == 16 ? items * 2 : items;
    std::vector<unsigned char> value(data, data + bytes);
    XFree(data);
    return value;
}

// A window that has gone is no error of the test's own: the caller sees it
// as "not there".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string ToString(const Rect& r) {
    // For example {10, 20, 300, 200} gives "(10,20) 300x200".
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

XServer::XServer() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        why_ = "no X display (run under xvfb-run)";
        return;
    }
    // The handler holds for the whole process; returning 0 keeps a BadWindow from ending it, as
    // the default handler would.
    XSetErrorHandler(IgnoreErrors);
}

XServer::~XServer() {
    if (display_) XCloseDisplay(display_);
}

Rect XServer::Screen() {
    const int screen = DefaultScreen(display_);
    return {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

WindowId XServer::TopLevel(WindowId window) {
    const Window root = DefaultRootWindow(display_);
    Window current = window;
    for (;;) {
        Window parent = 0;
        std::vector<Window> children;
        if (!QueryTree(display_, current, parent, children)) return 0;
        // With frame F around client C, C's parent is F, so the loop moves to F, whose parent is
        // the root, and returns F; parent 0 comes only for the root itself, which is its own
        // top-level.
        if (parent == root || parent == 0) return current;
        current = parent;
    }
}

Rect XServer::Frame(WindowId window) {
    XSync(display_, False);
    XWindowAttributes attributes{};
    // A gone window, or one whose climb failed, gives an empty Rect.
    if (!XGetWindowAttributes(display_, TopLevel(window), &attributes)) return {};
    const int border = attributes.border_width;
    // A top-level's x and y are relative to the root, hence screen coordinates; width and height
    // leave out the border, so 200x100 with border 1 spans 202x102.
    return {attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
}

void XServer::Origin(WindowId window, int& x, int& y) {
    XSync(display_, False);
    Window child = 0;
    x = y = 0;
    // Translates the window's (0,0) into root coordinates; x and y start at 0.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

bool XServer::Viewable(WindowId window) {
    XSync(display_, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    // IsViewable needs the window and every ancestor mapped, so an unmapped frame hides its client
    // too.
    return attributes.map_state == IsViewable;
}

std::vector<WindowId> XServer::StackingOrder() {
    XSync(display_, False);
    Window parent = 0;
    std::vector<Window> children;
    // XQueryTree lists the root's children bottom first; on failure the list stays empty.
    QueryTree(display_, DefaultRootWindow(display_), parent, children);
    return {children.begin(), children.end()};
}

int XServer::StackingIndex(WindowId window) {
    const WindowId top = TopLevel(window);
    const std::vector<WindowId> order = StackingOrder();
    const auto at = std::find(order.begin(), order.end(), top);
    // Also -1 when TopLevel returned 0 for a gone window.
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

bool XServer::InFrontOf(WindowId upper, WindowId lower) {
    const int up = StackingIndex(upper);
    const int low = StackingIndex(lower);
    // With order {A, B, C}, C in front of A is 2 > 0, true; a window missing from the order makes
    // it false.
    return up >= 0 && low >= 0 && up > low;
}

std::string XServer::WindowManagerName() {
    XSync(display_, False);
    int format = 0;
    unsigned long items = 0;
    const std::vector<unsigned char> check =
        Property(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, format, items);
    if (format != 32 || items != 1) return {};
    Window wm = 0;
    // The single 32-bit window id arrives as a long; its sizeof(long) bytes are copied into the
    // Window.
    std::copy(check.begin(), check.begin() + sizeof(long), reinterpret_cast<unsigned char*>(&wm));
    const std::vector<unsigned char> name =
        Property(display_, wm, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False), format, items);
    // Up, also while it has not named itself yet.
    if (format != 8 || name.empty()) return "unnamed";
    return std::string(name.begin(), name.end());
}

bool XServer::WaitForWindowManager(int timeoutMs) {
    const Window root = DefaultRootWindow(display_);
    // Root property changes wake the wait below, since a manager sets its check property on the
    // root.
    XSelectInput(display_, root, PropertyChangeMask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!WindowManagerName().empty()) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A timeout of zero or less checks once and gives up.
        if (left.count() <= 0) return false;
        // The next change of a root property, or the deadline.
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
        // The events only wake the loop; draining them lets the next XPending see an empty queue
        // and block in poll again instead of spinning.
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }
}

void XServer::SendClose(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window, which acts only if
    // it lists WM_DELETE_WINDOW in its WM_PROTOCOLS.
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Syncing puts the message with the server before returning.
    XSync(display_, False);
}

}  // namespace xwindows
