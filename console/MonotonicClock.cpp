#include "MonotonicClock.h"

#include <chrono>

double MonotonicDays() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    return static_cast<double>(ms) / 86400000.0;
}
