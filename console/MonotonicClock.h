#pragma once
// The console's clock for waits and cycle times: monotonic, so that a change
// of the wall clock (daylight saving, a time sync) never stretches or cuts a
// wait. It is the steady clock unless a test installs a clock of its own and
// advances it by hand, so that a test of a wait never sleeps through it.
#include <chrono>
#include <functional>

using MonotonicTime = std::chrono::steady_clock::time_point;

MonotonicTime MonotonicNow();
// Milliseconds from `start` to now.
double MsSince(MonotonicTime start);
// Now in days, at millisecond resolution, like the time-of-day values the
// console shows.
double MonotonicDays();

// Installed on the window thread before the console runs; an empty function
// restores the steady clock.
void SetMonotonicClock(std::function<MonotonicTime()> now);
