// Without a windowed backend the only window messages are hand-overs from
// background threads.
#include "EventLoop.h"

#include <mutex>

#include "WindowThread.h"

namespace {

std::mutex backendMutex;
EventLoopBackend installed;

EventLoopBackend Backend() {
    std::lock_guard lock(backendMutex);
    return installed;
}

}  // namespace

void SetEventLoopBackend(EventLoopBackend backend) {
    std::lock_guard lock(backendMutex);
    installed = std::move(backend);
}

void ProcessMessages() {
    EventLoopBackend backend = Backend();
    if (backend.processMessages) {
        backend.processMessages();
        return;
    }
    ProcessPendingHandOvers();
}

void WaitForEvents(int ms) {
    EventLoopBackend backend = Backend();
    if (backend.waitForEvents) {
        backend.waitForEvents(ms);
        return;
    }
    WaitForPendingHandOvers(ms);
    ProcessPendingHandOvers();
}
