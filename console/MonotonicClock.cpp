/*
 * Each reading asks for the installed clock first, so installing or clearing one takes effect at
 * once; elapsed milliseconds and days both come from MonotonicNow.
 */
#include "MonotonicClock.h"

namespace {

std::function<MonotonicTime()>& InstalledClock() {
    static std::function<MonotonicTime()> clock;
    return clock;
}

}  // namespace

MonotonicTime MonotonicNow() {
    const auto& clock = InstalledClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

double MsSince(MonotonicTime start) {
    return std::chrono::duration<double, std::milli>(MonotonicNow() - start).count();
}

double MonotonicDays() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(MonotonicNow().time_since_epoch()).count();
    // With 86,400,000 ms a day, two readings 43,200,000 ms apart differ by 0.5.
    return static_cast<double>(ms) / 86400000.0;
}

void SetMonotonicClock(std::function<MonotonicTime()> now) { InstalledClock() = std::move(now); }
