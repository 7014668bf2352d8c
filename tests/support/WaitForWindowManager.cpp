// Waits until a window manager has taken the X display named by DISPLAY,
// for tests/support/under-window-manager.sh: the tests then start with the
// screen already managed.
//   wait_for_window_manager <timeout ms>
#include <cstdio>
#include <cstdlib>

#include "XWindows.h"

int main(int argc, char** argv) {
    const int timeoutMs = argc > 1 ? std::atoi(argv[1]) : 10000;
    xwindows::XServer x;
    if (!x.Ready()) {
        std::fprintf(stderr, "wait_for_window_manager: %s\n", x.Why().c_str());
        return 2;
    }
    if (!x.WaitForWindowManager(timeoutMs)) {
        std::fprintf(stderr, "wait_for_window_manager: no window manager took the display in %d ms\n", timeoutMs);
        return 1;
    }
    return 0;
}
