#pragma once
// The machine cycle's own bookkeeping (MachineCycle.cpp): a handler may run
// nested inside a cycle, and a cycle inside the update timer's tick, so the
// cycle notes how many are on the stack, whether the innermost leaves the
// messages to the loop that delivered the tick, whether that tick runs and
// what the timer's switch-off count was as it began, and when the last
// cycle's body ended.
#include "MonotonicClock.h"

struct MachineCycleNesting {
    int cyclesUnderWay = 0;
    int bodiesRunning = 0;  // cycles between their exchange and their tail
    bool messagesLeftToTheLoop = false;
    bool updateTickRunning = false;                  // Timer_UpdateTimer is on the stack
    unsigned long long updateTimerSwitchOffs = 0;    // Timer_Update's count after its own switch-off
    MonotonicTime bodyEnd{};
};
