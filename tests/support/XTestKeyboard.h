#pragma once
// The operator's keyboard on an X display: keys pressed and released through
// the X server's test extension, so that they reach the console as any key
// does, through the X focus, the keymap and Qt's own key handling.
#include <string>

#include "ShortCut.h"

struct _XDisplay;

class XTestKeyboard {
public:
    // Opens a connection of its own to $DISPLAY.
    XTestKeyboard();
    ~XTestKeyboard();
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // The display is there and has the test extension; else `Why` says so.
    bool Ready() const { return display_ != nullptr && why_.empty(); }
    const std::string& Why() const { return why_; }

    // Holds the modifiers, presses and releases the key, lets the modifiers
    // go; the events are with the server when this returns.
    void Press(const TShortCut& key);
    // A letter or digit, typed.
    void Type(char c);

private:
    void Send(unsigned long keySym, bool down);

    _XDisplay* display_ = nullptr;
    std::string why_;
};
