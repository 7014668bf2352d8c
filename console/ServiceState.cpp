/*
 * Owns the flags and pause count that a started TService reads by reference; service_ is declared
 * last, so it is destroyed before those flags.
 */
#include "ServiceState.h"

void ServiceState::PauseBegins() {
    paused_ = true;
    permitted_ = false;
    ++pauseCount_;
}

void ServiceState::Start(std::function<bool()> programRunning, std::function<void()> machineCycle) {
    service_ = std::make_unique<TService>(
        TService::Flags{permitted_, alive_, paused_, std::move(programRunning), pauseCount_}, std::move(machineCycle));
}

void ServiceState::End() {
    alive_ = false;
    service_.reset();
}

void ServiceState::Forget() {
    service_.reset();
    paused_ = false;
}
