#pragma once
// Hand-over of work from background threads to the window thread.
// A background thread calls SynchronizeWithWindowThread, which blocks until
// the window thread has run the function (inside ProcessPendingHandOvers) or
// until `abandon` becomes true (then the function does not run and the call
// returns false). AbandonHandOvers wakes every waiting caller so that a join
// can never deadlock on a pending hand-over. A hand-over that the window
// thread has already started is always waited for: it runs on the caller's
// data.
#include <atomic>
#include <functional>

void MarkWindowThread();  // the calling thread is the window thread
bool OnWindowThread();

// Called on the window thread itself, the function runs at once.
bool SynchronizeWithWindowThread(const std::function<void()>& fn, const std::atomic<bool>& abandon);
void AbandonHandOvers();  // wakes callers so they re-check their abandon flag

// Runs every pending hand-over; window thread only. Returns how many ran.
int ProcessPendingHandOvers();
// A hand-over waits to be run.
bool HandOversPending();

// Blocks until a hand-over is pending or `ms` milliseconds have passed;
// true when one is pending. The default event loop waits with it.
bool WaitForPendingHandOvers(int ms);

// Called (from any thread) when a hand-over is queued, so that an event loop
// can wake up and process it. The control layer installs one for Qt.
void SetHandOverWakeup(std::function<void()> wakeup);
