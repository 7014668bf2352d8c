#include "BesideWindowThread.h"

#include <atomic>
#include <exception>
#include <thread>

#include "EventLoop.h"

namespace {

// The longest one wait on the event loop lasts before the work's end is
// looked at again.
constexpr int kWakeUpMs = 5;

}  // namespace

void RunBesideWindowThread(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    {
        std::thread worker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        // A nested handler's error may end the wait early: join even then.
        struct JoinOnExit {
            std::thread& thread;
            ~JoinOnExit() { thread.join(); }
        } joinOnExit{worker};
        while (!done) WaitForEvents(kWakeUpMs);
    }
    if (failure) std::rethrow_exception(failure);
}
