#include "ErrorBoundary.h"

#include <exception>
#include <iostream>
#include <optional>
#include <utility>

#include "DialogService.h"
#include "ModalKeepAlive.h"

// Window thread only: handlers, timers and nested loops all run there, so
// the state below needs no locking.
namespace {

bool errorBoxOpen = false;
int holdBackDepth = 0;
std::optional<std::string> heldBackText;
std::function<void()> heldBackScheduler;
std::function<void(const std::string&)> errorListSink;

void ToErrorList(const std::string& text) noexcept {
    try {
        if (errorListSink) {
            errorListSink(text);
            return;
        }
    } catch (...) {
        // The sink failed: fall through to standard error rather than lose the text.
    }
    std::cerr << "Error: " << text << '\n';
}

// The error box runs a nested loop, in which further handlers (and errors)
// can run; those go to the error list instead of opening a second box.
void OpenErrorBox(const std::string& text) noexcept {
    errorBoxOpen = true;
    try {
        Dialogs().MessageDlg(text, MsgType::Error, mbOK);
    } catch (...) {
        ToErrorList(text);
    }
    errorBoxOpen = false;
}

bool MayOpenNow() { return holdBackDepth == 0 && DialogStopsNothing(); }

// False when the scheduler failed.
bool ScheduleHeldBackBox() noexcept {
    try {
        heldBackScheduler();
        return true;
    } catch (...) {
        return false;
    }
}

// A box waiting to be opened counts as open: one box at a time.
void ShowError(const std::string& text) noexcept {
    if (errorBoxOpen || heldBackText) {
        ToErrorList(text);
        return;
    }
    if (!MayOpenNow() && heldBackScheduler) {
        heldBackText = text;
        if (ScheduleHeldBackBox()) return;
        heldBackText.reset();  // nothing will open it later: open it now
    }
    OpenErrorBox(text);
}

}  // namespace

bool RunGuarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        ShowError(error.what());
    } catch (...) {
        ShowError("Unknown error");
    }
    return false;
}

void SetErrorListSink(std::function<void(const std::string&)> sink) {
    errorListSink = std::move(sink);
}

ErrorBoxesHeldBack::ErrorBoxesHeldBack() { ++holdBackDepth; }
// Cycles that run longer than their timer's interval start the next one as
// soon as they end: the box must be looked at again right now, or a look
// that only ever falls inside a cycle would keep it waiting for good.
ErrorBoxesHeldBack::~ErrorBoxesHeldBack() {
    --holdBackDepth;
    // A failing scheduler leaves the box to the look already under way.
    if (holdBackDepth == 0 && heldBackText && heldBackScheduler) ScheduleHeldBackBox();
}

bool ErrorBoxesAreHeldBack() { return holdBackDepth > 0; }

void SetHeldBackErrorBoxScheduler(std::function<void()> schedule) {
    if (heldBackText) {
        ToErrorList(*heldBackText);
        heldBackText.reset();
    }
    heldBackScheduler = std::move(schedule);
}

bool HeldBackErrorBoxMayOpen() { return heldBackText && MayOpenNow(); }

bool ShowHeldBackErrorBox() {
    if (!heldBackText) return true;
    if (!MayOpenNow()) return false;
    const std::string text = std::move(*heldBackText);
    heldBackText.reset();
    OpenErrorBox(text);
    return true;
}
