#pragma once
// The service (Service.h) and the permission it runs under: the first
// activation grants it and starts the service, every service pause and the
// waits that run the machine cycle themselves withdraw it, a Reset withdraws
// it too. The service's own round takes and renews it.
#include <functional>
#include <memory>

#include "Service.h"

class ServiceState {
public:
    bool Permitted() const { return permitted_; }
    void Grant() { permitted_ = true; }
    void Withdraw() { permitted_ = false; }

    // A service pause: the permission withdrawn for good, the pause counted.
    void PauseBegins();
    void PauseEnds() { paused_ = false; }

    // The service, started once, after the first activation.
    const TService* Service() const { return service_.get(); }
    void Start(std::function<bool()> programRunning, std::function<void()> machineCycle);
    // The window ends: the service is no longer alive and goes.
    void End();
    // A new window: no service yet, no pause.
    void Forget();

private:
    bool permitted_ = false;
    bool alive_ = false;
    bool paused_ = false;
    unsigned pauseCount_ = 0;
    std::unique_ptr<TService> service_;
};
