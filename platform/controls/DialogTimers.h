#pragma once
// The ticks of the dialog machinery, from the timer scheduler: the looks for
// the error box and the messages held back (ErrorBoundary.h,
// HeldBackMessages.h), which open them every few milliseconds once they may,
// and the keep-alive under open dialogs (ModalKeepAlive.h). Being plain
// scheduler ticks, not TTimers, they keep no TTimer from ticking while a box
// is open.
class TimerScheduler;

// Called whenever the timer scheduler changes.
void UseSchedulerForDialogs(TimerScheduler* scheduler);
