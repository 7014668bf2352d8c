#include "ErrorBoundary.h"

#include <exception>
#include <iostream>
#include <utility>

#include "DialogService.h"

// Window thread only: handlers, timers and nested loops all run there, so
// the state below needs no locking.
namespace {

bool errorBoxOpen = false;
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
void ShowError(const std::string& text) noexcept {
    if (errorBoxOpen) {
        ToErrorList(text);
        return;
    }
    errorBoxOpen = true;
    try {
        Dialogs().MessageDlg(text, MsgType::Error, mbOK);
    } catch (...) {
        ToErrorList(text);
    }
    errorBoxOpen = false;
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
