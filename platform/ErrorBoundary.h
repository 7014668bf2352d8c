#pragma once
// The one boundary that every handler, timer tick and nested loop passes
// through: an error never crosses the event loop. It shows the default error
// message (the error's text in an error dialog with OK); while such a box is
// open, further errors go to the error list instead of stacking boxes.
//
// A box opened inside a machine cycle would stop the cycle until OK: no
// status exchange, no HOLD, no checks. While an ErrorBoxesHeldBack lives, or
// where a dialog would stop work that must go on (ModalKeepAlive.h), the box
// is held back and opened later from the event loop, once neither holds;
// the cycle runs on underneath it.
#include <functional>
#include <string>

// Runs the handler; returns false when it ended with an error.
bool RunGuarded(const std::function<void()>& handler) noexcept;

// Where errors go while an error box is already open (the console's error
// list). Without a sink they are written to standard error.
void SetErrorListSink(std::function<void(const std::string&)> sink);

// Held back for its lifetime: every error box asked for. Scopes nest.
class ErrorBoxesHeldBack {
public:
    ErrorBoxesHeldBack();
    ~ErrorBoxesHeldBack();
    ErrorBoxesHeldBack(const ErrorBoxesHeldBack&) = delete;
    ErrorBoxesHeldBack& operator=(const ErrorBoxesHeldBack&) = delete;
};
bool ErrorBoxesAreHeldBack();

// Arranges for ShowHeldBackErrorBox to be called later from the event loop
// (installed by the control layer with its timers): called when a box is held
// back, and again when the last scope that held it back ends. Without one, a
// box is never held back. Replacing it sends a box still held back to the
// error list.
void SetHeldBackErrorBoxScheduler(std::function<void()> schedule);
// A box waits and may open now.
bool HeldBackErrorBoxMayOpen();
// Opens the box held back if it may open now. True when no box is left
// waiting.
bool ShowHeldBackErrorBox();
