/*
 * Keeps one keep-alive, one ticker and the stack of open dialog scopes, all shared by every scope.
 * Each scope starts a repeating tick when built and stops it when destroyed. Replacing the
 * keep-alive or the ticker stops every tick first and restarts them afterwards.
 */
#include "ModalKeepAlive.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ErrorBoundary.h"

// Window thread only: dialogs, their loops and the ticks all run there.
namespace {

ModalKeepAlive keepAlive;
ModalKeepAliveTicker ticker;
std::vector<ModalDialogOpen*> openDialogs;  // outermost first
// The innermost dialog whose keep-alive call is under way; 0: none.
int keptAliveDialog = 0;

int Innermost() { return static_cast<int>(openDialogs.size()); }

void TickOf(int depth) {
    // With dialogs 1 and 2 open, only depth 2's tick passes; while its call runs, keptAliveDialog
    // is 2, so a re-entrant depth-2 tick returns, but a dialog 3 opened inside passes since 2 < 3.
    if (depth != Innermost() || keptAliveDialog >= depth || !keepAlive.tick) return;
    const int outer = keptAliveDialog;
    keptAliveDialog = depth;
    const std::function<void()> tick = keepAlive.tick;  // a copy: the call may replace it
    RunGuarded(tick);
    keptAliveDialog = outer;
}

template <typename Change>
void ChangeTicks(Change change) {
    for (ModalDialogOpen* dialog : openDialogs) dialog->StopTicks();
    change();
    for (ModalDialogOpen* dialog : openDialogs) dialog->StartTicks();
}

}  // namespace

void SetModalKeepAlive(ModalKeepAlive newKeepAlive) {
    ChangeTicks([&] { keepAlive = std::move(newKeepAlive); });
}

bool DialogStopsNothing() { return !keepAlive.dialogStopsNothing || keepAlive.dialogStopsNothing(); }

// The outermost scope gets depth 1; depth matches the scope's place in openDialogs while scopes
// close innermost first.
ModalDialogOpen::ModalDialogOpen() : depth_(Innermost() + 1) {
    openDialogs.push_back(this);
    StartTicks();
}

ModalDialogOpen::~ModalDialogOpen() {
    StopTicks();
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
}

void ModalDialogOpen::StartTicks() {
    // A non-zero handle means a tick already runs, so a repeated start does nothing.
    if (handle_ != 0 || !keepAlive.tick || keepAlive.everyMs <= 0 || !ticker.start) return;
    const int depth = depth_;
    handle_ = ticker.start(keepAlive.everyMs, [depth] { TickOf(depth); });
}

void ModalDialogOpen::StopTicks() {
    if (handle_ != 0 && ticker.stop) ticker.stop(handle_);
    handle_ = 0;
}

int OpenModalDialogs() { return Innermost(); }

void SetModalKeepAliveTicker(ModalKeepAliveTicker newTicker) {
    ChangeTicks([&] { ticker = std::move(newTicker); });
}
