#include "Component.h"

#include "ErrorBoundary.h"

void TComponent::Fire(const TNotifyEvent& handler) {
    if (!handler) return;
    // A copy: the handler may free this object (a menu item whose click
    // rebuilds its menu) while it runs.
    const TNotifyEvent running = handler;
    RunGuarded([&] { running(*this); });
}
