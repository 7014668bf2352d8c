#pragma once
// The one boundary that every handler, timer tick and nested loop passes
// through: an error never crosses the event loop. It shows the default error
// message (the error's text in an error dialog with OK); while such a box is
// open, further errors go to the error list instead of stacking boxes.
#include <functional>
#include <string>

// Runs the handler; returns false when it ended with an error.
bool RunGuarded(const std::function<void()>& handler) noexcept;

// Where errors go while an error box is already open (the console's error
// list). Without a sink they are written to standard error.
void SetErrorListSink(std::function<void(const std::string&)> sink);
