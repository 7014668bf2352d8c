#pragma once
// The real console, laid out on screen, driven by a program of our own
// rather than by an operator: the documentation's pictures and the load
// measurement. The event loop run until something holds, the machine brought
// up and connected, the tool-path views opened.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "ControlUnit.h"
#include "EventLoop.h"
#include "MainWindowLayout.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "Views.h"

namespace console_on_screen {

// Runs the event loop until `done` or `limitMs`; true when done.
inline bool PumpUntil(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        WaitForEvents(5);
    }
    return true;
}

inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

// The main window laid out as the console's, as large as the screen allows.
inline QWidget* LayOutOnTheWholeScreen(TControl_Unit& console) {
    QWidget* window = LayOutMainWindow(console);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window->resize(screen->availableGeometry().size());
    return window;
}

// Shows the laid-out main window, activates it and presses CONNECT once the
// port is open. False, with the reason in `why`, when it did not connect.
inline bool BringUpAndConnect(TControl_Unit& console, std::string& why) {
    console.Show();
    PumpFor(300);
    // Without a window manager nothing activates the window: do it here.
    if (!console.Activated) console.Activate();
    if (!PumpUntil([&] { return console.PortOpen() && !console.MotorOffPending; }, 5000)) {
        why = "the port did not open";
        return false;
    }
    console.BConnect.Click();
    if (console.Connected) return true;
    why = "not connected: " + console.Edit1.Text();
    return false;
}

// The plot window framed on the sample program's travel, X 10 to 60 and
// Y 10 to 40 at Z -10, as the operator sets it: borders typed, "Center &
// Scale"; the window where the console opens it, at the right of the screen.
// The isometric window, which opens over it, moved by the operator below on
// the left.
inline void OpenToolPathViews() {
    TVGraphicsXYZ& plot = *VGraphicsXYZ;
    const std::pair<TEdit*, const char*> borders[] = {{&plot.Max_X, "70"}, {&plot.Min_X, "0"}, {&plot.Max_Y, "50"},
                                                      {&plot.Min_Y, "0"},  {&plot.Max_Z, "0"}, {&plot.Min_Z, "-12"}};
    for (const auto& [edit, text] : borders) edit->SetText(text);
    plot.PrepareViews();
    plot.CentreFromBorders();
    plot.Show();
    VIsometric->Show();
    View(*VIsometric)->setGeometry(0, 330, 500, 470);
}

}  // namespace console_on_screen
