/*
 * Presses keys on the X server through its test extension, from a connection opened at
 * construction. Each key code becomes an X key symbol, then the server's keycode, and a fake press
 * or release is sent for it; Press wraps the key in its modifiers and syncs, and Type goes through
 * Press.
 */
#include "XTestKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <vector>

namespace {

// Our key codes as X key symbols; 0 for a key without one.
KeySym KeySymOf(int key) {
    // Letters map to the lowercase symbols, since case comes only from Shift: 'C' gives XK_a + 2,
    // which is XK_c.
    if (key >= 'A' && key <= 'Z') return XK_a + (key - 'A');
    if (key >= '0' && key <= '9') return XK_0 + (key - '0');
    // Relies on F1 to F12 being consecutive in both our codes and X's symbols.
    if (key >= Keys::F1 && key <= Keys::F12) return XK_F1 + (key - Keys::F1);
    switch (key) {
    case Keys::BkSp: return XK_BackSpace;
    case Keys::Tab: return XK_Tab;
    case Keys::Enter: return XK_Return;
    case Keys::Esc: return XK_Escape;
    case Keys::Space: return XK_space;
    case Keys::PgUp: return XK_Page_Up;
    case Keys::PgDn: return XK_Page_Down;
    case Keys::End: return XK_End;
    case Keys::Home: return XK_Home;
    case Keys::Left: return XK_Left;
    case Keys::Up: return XK_Up;
    case Keys::Right: return XK_Right;
    case Keys::Down: return XK_Down;
    case Keys::Ins: return XK_Insert;
    case Keys::Del: return XK_Delete;
    default: return 0;
    }
}

}  // namespace

XTestKeyboard::XTestKeyboard() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        why_ = "no X display";
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) why_ = "the X display has no test extension";
}

XTestKeyboard::~XTestKeyboard() {
    if (display_) XCloseDisplay(display_);
}

void XTestKeyboard::Send(unsigned long keySym, bool down) {
    const KeyCode code = XKeysymToKeycode(display_, keySym);
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

void XTestKeyboard::Press(const TShortCut& key) {
    if (!Ready()) return;
    std::vector<KeySym> held;
    if (key.shift) held.push_back(XK_Shift_L);
    if (key.ctrl) held.push_back(XK_Control_L);
    if (key.alt) held.push_back(XK_Alt_L);
    for (KeySym modifier : held) Send(modifier, true);
    Send(KeySymOf(key.key), true);
    Send(KeySymOf(key.key), false);
    // Modifiers are let go in the reverse of their pressing order: Alt, then Ctrl, then Shift.
    for (auto m = held.rbegin(); m != held.rend(); ++m) Send(*m, false);
    XSync(display_, False);
}

void XTestKeyboard::Type(char c) {
    // Uppercasing makes 'q' the key code for Q, an unshifted press that types q; digits pass
    // through unchanged.
    Press(TShortCut{std::toupper(static_cast<unsigned char>(c))});
}
