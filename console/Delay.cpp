// The console's timed wait and the service pause. Both keep the window alive
// (every handler runs nested meanwhile) and block on the event loop between
// checks instead of spinning. The time is the console's monotonic clock.
#include <algorithm>
#include <cmath>

#include "ControlUnit.h"
#include "EventLoop.h"
#include "MonotonicClock.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {
// Longest sleep between two checks of the time, the abort flag and the shown
// remaining time.
constexpr double kDelayCheckMs = 10;
}  // namespace

void TControl_Unit::Delay(double ms) {
    TimerWindow.SetVisible(VRunMDI->DwellActive);
    const MonotonicTime start = MonotonicNow();
    Run.TimedWaitBegins();
    for (;;) {
        const double elapsedMs = MsSince(start);
        if (elapsedMs >= ms || Run.TimedWaitsEnded()) return;
        const long double remainingMs = static_cast<long double>(ms) - elapsedMs;
        // Shown as it always was: remaining days x 1e6, one decimal (about
        // 1.157 times the remaining seconds).
        TimerWindow.SetText(FloatToStr(RoundHalfEven(remainingMs / 86400000.0L * 1000000.0L) / 10.0L));
        WaitForEvents(static_cast<int>(std::ceil(std::min<long double>(remainingMs, kDelayCheckMs))));
    }
}

void TControl_Unit::PauseService() {
    Service.PauseBegins();
    ProcessMessages();
    Delay(100);
    Service.PauseEnds();
}
