#pragma once
// Opens the error box that the error boundary held back while a machine
// cycle ran: a timer of the scheduler looks every few milliseconds and opens
// it once no cycle is on the stack. Being a plain scheduler tick, not a
// TTimer, it keeps no TTimer from ticking while the box is open.
class TimerScheduler;

// Called whenever the timer scheduler changes.
void UseSchedulerForHeldBackErrorBoxes(TimerScheduler* scheduler);
