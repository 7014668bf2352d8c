/*
 * Runs the machine cycle from a 1 ms timer on the window thread while the shared flags allow it;
 * each round takes the permission, runs a cycle only while a program runs, and renews the
 * permission only if no pause began during the round.
 */
#include "Service.h"

TService::TService(Flags flags, std::function<void()> machineCycle)
    : flags_(flags), machineCycle_(std::move(machineCycle)) {
    flags_.ServiceAlive = true;
    ticker_.SetEnabled(false);
    ticker_.SetInterval(1);
    ticker_.OnTimer = [this](TComponent&) { Round(); };
    ticker_.SetEnabled(true);
}

TService::~TService() {
    flags_.ServiceAlive = false;
    ticker_.SetEnabled(false);
}

void TService::Round() {
    if (!flags_.ServiceAlive || !flags_.ServicePermitted) {
        // Withdrawn permissions are never granted again: stop for good.
        ticker_.SetEnabled(false);
        return;
    }
    flags_.ServicePermitted = false;
    // With the count at 3 before the cycle, a pause begun and ended inside it leaves ServicePaused
    // false but the count at 4, so the permission is not renewed.
    const unsigned pausesBefore = flags_.PauseCount;
    if (flags_.ProgramRunning()) machineCycle_();
    if (!flags_.ServicePaused && flags_.PauseCount == pausesBefore) flags_.ServicePermitted = true;
}
