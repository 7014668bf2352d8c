#pragma once
// Work that needs neither a window nor the machine (reading a big file) runs
// on a thread of its own while the window thread goes on with its events, so
// the window stays responsive and the machine cycle keeps running.
#include <functional>

// Runs `work` on its own thread and waits on the event loop until it has
// ended; an error of the work is raised here. Handlers run meanwhile, nested
// in this call, as in any wait. The thread is always joined before return.
void RunBesideWindowThread(const std::function<void()>& work);
