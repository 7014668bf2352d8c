#pragma once
// Helpers for tests on the Qt loop.
#include <chrono>
#include <functional>

#include "EventLoop.h"

// Runs the event loop until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        WaitForEvents(10);
    }
    return true;
}
