// Without a windowed backend the only window messages are hand-overs from
// background threads and posted calls.
#include "EventLoop.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "WindowThread.h"

namespace {

std::mutex backendMutex;
// Starts as a backend whose functions are all empty, so every call below falls through to the
// default queue and hand-overs until SetEventLoopBackend installs one.
std::shared_ptr<const EventLoopBackend> installed = std::make_shared<const EventLoopBackend>();

// Hands out a copy of the shared pointer under the mutex, so a backend replaced meanwhile stays
// alive while its functions run.
std::shared_ptr<const EventLoopBackend> Backend() {
    std::lock_guard lock(backendMutex);
    return installed;
}

// Posted calls when the backend has no queue of its own.
std::mutex postedMutex;
std::deque<std::function<void()>> posted;
std::atomic<std::size_t> postedCount{0};  // posted.size(), readable without the mutex

bool DefaultQueueWaits() { return postedCount.load(std::memory_order_relaxed) > 0; }

void RunDefaultQueue() {
    // Reruns until the queue is empty, so calls posted by a running call also run in this pass.
    while (DefaultQueueWaits()) {
        std::function<void()> message;
        {
            std::lock_guard lock(postedMutex);
            // The count is read without the mutex and may be stale; the empty check under the lock
            // decides.
            if (posted.empty()) return;
            message = std::move(posted.front());
            posted.pop_front();
            postedCount.store(posted.size(), std::memory_order_relaxed);
        }
        // Runs outside the lock, so the call may itself post.
        message();
    }
}

void RunWithoutBackend() {
    ProcessPendingHandOvers();
    RunDefaultQueue();
}

std::atomic<unsigned long long> passes{0};

}  // namespace

void SetEventLoopBackend(EventLoopBackend backend) {
    // Built before taking the lock, which is then held only for the swap.
    auto shared = std::make_shared<const EventLoopBackend>(std::move(backend));
    std::lock_guard lock(backendMutex);
    installed = std::move(shared);
}

unsigned long long MessagePasses() { return passes.load(std::memory_order_relaxed); }

void ProcessMessages() {
    passes.fetch_add(1, std::memory_order_relaxed);
    const auto backend = Backend();
    if (backend->processMessages) {
        backend->processMessages();
        // The default queue still runs after the backend's pass, for calls posted while the
        // backend had no post function.
        RunDefaultQueue();
        return;
    }
    RunWithoutBackend();
}

bool MessagesKnownToWait() {
    if (HandOversPending() || DefaultQueueWaits()) return true;
    const auto backend = Backend();
    return backend->messagesWaiting && backend->messagesWaiting();
}

void ProcessMessagesKnownToWait() {
    if (MessagesKnownToWait()) ProcessMessages();
}

void PostWindowMessage(std::function<void()> message) {
    const auto backend = Backend();
    if (backend->post) {
        backend->post(std::move(message));
        return;
    }
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(message));
    postedCount.store(posted.size(), std::memory_order_relaxed);
}

void WaitForEvents(int ms) {
    const auto backend = Backend();
    if (backend->waitForEvents) {
        backend->waitForEvents(ms);
        RunDefaultQueue();
        return;
    }
    // Skips the wait when a posted call is already queued, so it runs at once.
    if (!DefaultQueueWaits()) WaitForPendingHandOvers(ms);
    RunWithoutBackend();
}
