#include "ModalKeepAlive.h"

#include <utility>

#include "ErrorBoundary.h"

// Window thread only: dialogs, their loops and the ticks all run there.
namespace {

ModalKeepAlive keepAlive;
ModalKeepAliveTicker ticker;
bool ticking = false;
int openDialogs = 0;
// The innermost dialog whose keep-alive call is under way; 0: none.
int keptAliveDialog = 0;

void StopTicks() {
    if (!ticking) return;
    ticking = false;
    if (ticker.stop) ticker.stop();
}

// Ticks while a dialog is open and there is something to call.
void TickWhileDialogsAreOpen() {
    const bool wanted = openDialogs > 0 && keepAlive.tick && keepAlive.everyMs > 0 && ticker.start;
    if (!wanted) {
        StopTicks();
    } else if (!ticking) {
        ticking = true;
        ticker.start(keepAlive.everyMs);
    }
}

}  // namespace

void SetModalKeepAlive(ModalKeepAlive newKeepAlive) {
    StopTicks();
    keepAlive = std::move(newKeepAlive);
    TickWhileDialogsAreOpen();
}

bool DialogStopsNothing() { return !keepAlive.dialogStopsNothing || keepAlive.dialogStopsNothing(); }

ModalDialogOpen::ModalDialogOpen() {
    ++openDialogs;
    TickWhileDialogsAreOpen();
}

ModalDialogOpen::~ModalDialogOpen() {
    --openDialogs;
    TickWhileDialogsAreOpen();
}

int OpenModalDialogs() { return openDialogs; }

void SetModalKeepAliveTicker(ModalKeepAliveTicker newTicker) {
    StopTicks();
    ticker = std::move(newTicker);
    TickWhileDialogsAreOpen();
}

void ModalKeepAliveTick() {
    if (keptAliveDialog >= openDialogs || !keepAlive.tick) return;
    const int outer = keptAliveDialog;
    keptAliveDialog = openDialogs;
    const std::function<void()> tick = keepAlive.tick;  // a copy: the call may replace it
    RunGuarded(tick);
    keptAliveDialog = outer;
}
