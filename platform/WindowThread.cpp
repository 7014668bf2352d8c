// One queue of hand-overs, guarded by one mutex. Each caller waits on its own
// entry: done, or abandoned while the window thread has not yet taken it.
#include "WindowThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace {

struct HandOver {
    const std::function<void()>* fn;
    bool running = false;
    bool done = false;
};

struct HandOverQueue {
    std::mutex mutex;
    std::condition_variable finished;  // an entry ran, or callers must re-check abandon
    std::condition_variable queued;    // an entry was added
    std::deque<HandOver*> pending;
    std::atomic<std::size_t> pendingCount{0};  // pending.size(), readable without the mutex
    std::function<void()> wakeup;
    std::thread::id windowThread;
};

// Never destroyed: a serial port whose owner is a static, or still open when
// exit() runs the static destructors, may hand over until its very end.
HandOverQueue& Queue() {
    static HandOverQueue* const queue = new HandOverQueue;
    return *queue;
}

void RemovePending(HandOverQueue& q, HandOver* entry) {
    for (auto it = q.pending.begin(); it != q.pending.end(); ++it) {
        if (*it == entry) {
            q.pending.erase(it);
            q.pendingCount.store(q.pending.size(), std::memory_order_relaxed);
            return;
        }
    }
}

}  // namespace

void MarkWindowThread() {
    HandOverQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.windowThread = std::this_thread::get_id();
}

bool OnWindowThread() {
    HandOverQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    return q.windowThread == std::this_thread::get_id();
}

bool SynchronizeWithWindowThread(const std::function<void()>& fn, const std::atomic<bool>& abandon) {
    if (abandon) return false;
    if (OnWindowThread()) {
        fn();
        return true;
    }
    HandOverQueue& q = Queue();
    HandOver entry{&fn};
    std::function<void()> wakeup;
    {
        std::lock_guard lock(q.mutex);
        q.pending.push_back(&entry);
        q.pendingCount.store(q.pending.size(), std::memory_order_relaxed);
        wakeup = q.wakeup;
    }
    q.queued.notify_all();
    if (wakeup) wakeup();

    std::unique_lock lock(q.mutex);
    q.finished.wait(lock, [&] { return entry.done || (abandon && !entry.running); });
    if (entry.done) return true;
    RemovePending(q, &entry);
    return false;
}

void AbandonHandOvers() {
    HandOverQueue& q = Queue();
    {
        // Taking the mutex orders this wake-up after any caller's check of
        // its flag, so no caller can miss it.
        std::lock_guard lock(q.mutex);
    }
    q.finished.notify_all();
}

int ProcessPendingHandOvers() {
    HandOverQueue& q = Queue();
    int ran = 0;
    for (;;) {
        HandOver* entry;
        {
            std::lock_guard lock(q.mutex);
            if (q.pending.empty()) return ran;
            entry = q.pending.front();
            q.pending.pop_front();
            q.pendingCount.store(q.pending.size(), std::memory_order_relaxed);
            entry->running = true;
        }
        std::exception_ptr failure;
        try {
            (*entry->fn)();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(q.mutex);
            entry->done = true;  // the caller may return and free the entry now
        }
        q.finished.notify_all();
        ++ran;
        // An error in a handler still releases its caller, then goes on to
        // the event loop's error boundary.
        if (failure) std::rethrow_exception(failure);
    }
}

bool HandOversPending() { return Queue().pendingCount.load(std::memory_order_relaxed) > 0; }

bool WaitForPendingHandOvers(int ms) {
    HandOverQueue& q = Queue();
    std::unique_lock lock(q.mutex);
    return q.queued.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms),
                             [&] { return !q.pending.empty(); });
}

void SetHandOverWakeup(std::function<void()> wakeup) {
    HandOverQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.wakeup = std::move(wakeup);
}
