#include "HeldBackMessages.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <utility>

#include "ErrorBoundary.h"
#include "ModalKeepAlive.h"

// Window thread only, like every dialog.
namespace {

std::deque<HeldBackMessage> waiting;
std::string showing;  // the text of the held-back box open now
bool boxShowing = false;
std::function<void()> scheduler;

bool Known(const std::string& text) {
    if (boxShowing && showing == text) return true;
    return std::any_of(waiting.begin(), waiting.end(), [&](const HeldBackMessage& m) { return m.text == text; });
}

// Opened from a scheduler tick: a failing box ends in the error boundary.
void Open(const HeldBackMessage& message) {
    RunGuarded([&] {
        if (message.plain) Dialogs().ShowMessage(message.text);
        else Dialogs().MessageDlg(message.text, message.type, mbOK);
    });
}

// Clears the flag however the box ends.
class BoxShowing {
public:
    explicit BoxShowing(std::string text) {
        showing = std::move(text);
        boxShowing = true;
    }
    ~BoxShowing() {
        boxShowing = false;
        showing.clear();
    }
    BoxShowing(const BoxShowing&) = delete;
    BoxShowing& operator=(const BoxShowing&) = delete;
};

}  // namespace

bool HoldBackMessage(const HeldBackMessage& message) {
    if (!scheduler || DialogStopsNothing()) return false;
    if (Known(message.text)) return true;
    waiting.push_back(message);
    scheduler();
    return true;
}

bool HeldBackMessageMayOpen() { return !waiting.empty() && !boxShowing && DialogStopsNothing(); }

bool ShowHeldBackMessage() {
    if (!HeldBackMessageMayOpen()) return waiting.empty();
    const HeldBackMessage next = std::move(waiting.front());
    waiting.pop_front();
    {
        const BoxShowing shows(next.text);
        Open(next);
    }
    return waiting.empty();
}

void SetHeldBackMessageScheduler(std::function<void()> schedule) {
    scheduler = std::move(schedule);
    if (waiting.empty()) return;
    if (scheduler) {
        scheduler();
        return;
    }
    // Nothing will open them: their texts go where a program without
    // windows shows its messages, rather than being lost.
    for (const HeldBackMessage& message : waiting) std::cerr << message.text << '\n';
    waiting.clear();
}
