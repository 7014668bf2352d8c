#pragma once
// A dialog or a modal window runs a nested loop until it closes. Whatever
// the program must go on doing meanwhile runs only if a timer of its own
// ticks in that loop. A program whose work stops while it waits in a cycle of
// its own (the console's machine cycle, say) installs a keep-alive: a call
// every few milliseconds from the loop of any open dialog, and a test of
// whether a dialog opened now would stop nothing.
//
// Each open dialog has a tick of its own (a timer does not fire inside its
// own tick, and a dialog may open inside the keep-alive's call); only the
// innermost dialog's tick calls. The keep-alive never runs inside itself for
// the same dialog: a tick that comes while its call for the innermost dialog
// is still under way (in a nested loop of its own) does nothing. A dialog
// opened inside that call is the innermost one and gets calls of its own, so
// the nesting is bounded by the dialogs open.
#include <functional>

struct ModalKeepAlive {
    int everyMs = 0;
    // Called every everyMs while a dialog or modal window is open.
    std::function<void()> tick;
    // True when a dialog opened now stops nothing: its timers or `tick`
    // carry on under it. Messages that only inform, and error boxes held
    // back, wait until it is.
    std::function<bool()> dialogStopsNothing;
};

// Installs the keep-alive; an empty one removes it.
void SetModalKeepAlive(ModalKeepAlive keepAlive);
// The installed test; true without a keep-alive.
bool DialogStopsNothing();

// Marks a dialog or modal window open for its lifetime: the dialog service
// and ShowModal hold one around their loops. Scopes nest.
class ModalDialogOpen {
public:
    ModalDialogOpen();
    ~ModalDialogOpen();
    ModalDialogOpen(const ModalDialogOpen&) = delete;
    ModalDialogOpen& operator=(const ModalDialogOpen&) = delete;

    // Used when the keep-alive or the ticker changes.
    void StartTicks();
    void StopTicks();

private:
    const int depth_;
    long long handle_ = 0;  // its tick; 0: none
};
int OpenModalDialogs();

// Where the ticks come from (installed by the control layer with its
// timers): start a repeating tick every everyMs (a handle other than 0), or
// stop one. Without a ticker, nothing ticks.
struct ModalKeepAliveTicker {
    std::function<long long(int everyMs, std::function<void()> tick)> start;
    std::function<void(long long handle)> stop;
};
void SetModalKeepAliveTicker(ModalKeepAliveTicker ticker);
