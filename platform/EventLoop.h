#pragma once
// The window message loop as the console's code sees it. Without a windowed
// backend (plain tests) it only runs pending hand-overs and posted messages;
// the control layer installs the Qt backend.
#include <functional>

// Process pending window messages once, without waiting (the platform's
// "process messages").
void ProcessMessages();
// How many passes ProcessMessages has made so far.
unsigned long long MessagePasses();

// The same, but only when a message is known to wait: a posted message, a
// hand-over, a timer tick that is due. Costs no system call when none is.
// What this cannot see (input from the window system, the toolkit's own
// events) waits for the loop that runs the caller, which processes it as
// soon as the caller returns to it.
void ProcessMessagesKnownToWait();
bool MessagesKnownToWait();

// Queues a call for the next pass over pending window messages, on the
// window thread (the platform's posted message). Any thread.
void PostWindowMessage(std::function<void()> message);

// Block on the event loop for at most `ms` milliseconds or until an event
// arrives, then process what arrived. Never spins a core.
void WaitForEvents(int ms);

struct EventLoopBackend {
    std::function<void()> processMessages;
    std::function<void(int ms)> waitForEvents;
    // Optional: messages of the backend's own that wait (timer ticks due,
    // posted calls); hand-overs and the default's posted calls are counted
    // besides.
    std::function<bool()> messagesWaiting = {};
    // Optional: queues a posted call on the backend's loop; without it the
    // default queue takes it, run with the hand-overs.
    std::function<void(std::function<void()>)> post = {};
};
void SetEventLoopBackend(EventLoopBackend backend);  // empty functions restore the default
