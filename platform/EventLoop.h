#pragma once
// The window message loop as the console's code sees it. Without a windowed
// backend (plain tests) it only runs pending hand-overs; the control layer
// installs the Qt backend.
#include <functional>

// Process pending window messages once, without waiting (the platform's
// "process messages").
void ProcessMessages();

// Block on the event loop for at most `ms` milliseconds or until an event
// arrives, then process what arrived. Never spins a core.
void WaitForEvents(int ms);

struct EventLoopBackend {
    std::function<void()> processMessages;
    std::function<void(int ms)> waitForEvents;
};
void SetEventLoopBackend(EventLoopBackend backend);  // empty functions restore the default
