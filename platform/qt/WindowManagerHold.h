// A top-level window the program unmaps stays its window manager's until the
// manager lets it go; mapped again before that, the map request can reach a
// manager that is still letting the window go and be dropped, leaving the
// window unmapped though the program shows it. On X11 a reparenting window
// manager lets a window go by reparenting it back to the root window.
#pragma once

#include <functional>

class QWidget;

namespace window_manager {

// Starts following which windows a window manager holds: before the
// program's windows are first shown.
void Follow();

// Whether a window manager holds the window: it has framed it and not let
// it go since.
bool Holds(const QWidget& window);

// Runs `then` once the window manager has let the window go, at once when it
// does not hold it; after a bound when it never does. Not run when the window
// is gone by then.
void WhenLetGo(QWidget& window, std::function<void()> then);

}  // namespace window_manager
