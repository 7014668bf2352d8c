#pragma once
// Runs a step inside the controller's direct mode and leaves it on every
// exit, an error included: an error must not leave the controller in direct
// mode. `Link` is whatever enters and leaves it: the controller link itself,
// or the probing windows' services.

template <class Link, class Step>
void InDirectMode(Link& link, Step&& step) {
    link.EnterDirectMode();
    try {
        step();
    } catch (...) {
        link.LeaveDirectMode();
        throw;
    }
    link.LeaveDirectMode();
}

// Enters direct mode for a step that a store follows: the store closes the
// bracket (so the controller sees "on" twice and "off" once). When the step
// fails no store follows, and the bracket is closed here.
template <class Link, class Step>
void InDirectModeUntilTheStore(Link& link, Step&& step) {
    link.EnterDirectMode();
    try {
        step();
    } catch (...) {
        link.LeaveDirectMode();
        throw;
    }
}
