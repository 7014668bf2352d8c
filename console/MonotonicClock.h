#pragma once
// The console's clock for waits and cycle times: monotonic, so that a change
// of the wall clock (daylight saving, a time sync) never stretches or cuts a
// wait. Counted in days, at millisecond resolution, like the time-of-day
// values the console shows.
double MonotonicDays();
