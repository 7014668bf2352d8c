/*
 * Routes every dialog through one wrapper, which keeps the keep-alive running while a dialog is
 * open and may hold back messages that only inform. The wrapper then forwards each call to the
 * installed service or, when none is installed, to one that writes to standard error. The
 * installed service is held as an atomic pointer, so installing one is a single store, and the
 * wrapper reads it anew on each call.
 */
#include "DialogService.h"

#include <atomic>
#include <iostream>

#include "DialogAnswers.h"
#include "HeldBackMessages.h"
#include "ModalKeepAlive.h"

// The first offered button in this fixed order wins: mbYes|mbNo gives Yes, and mbRetry|mbCancel
// gives Cancel; an empty mask gives OK.
ModalResult DefaultAnswer(unsigned buttons) {
    if (buttons & mbOK) return ModalResult::OK;
    if (buttons & mbYes) return ModalResult::Yes;
    if (buttons & mbCancel) return ModalResult::Cancel;
    if (buttons & mbNo) return ModalResult::No;
    if (buttons & mbAbort) return ModalResult::Abort;
    if (buttons & mbRetry) return ModalResult::Retry;
    if (buttons & mbIgnore) return ModalResult::Ignore;
    return ModalResult::OK;
}

namespace {

// Custom, and any value outside the enumerators, is labelled "Message".
const char* TypeName(MsgType type) {
    switch (type) {
        case MsgType::Warning: return "Warning";
        case MsgType::Error: return "Error";
        case MsgType::Information: return "Information";
        case MsgType::Confirmation: return "Confirmation";
        case MsgType::Custom: break;
    }
    return "Message";
}

// Used before a windowed or scripted service is installed: the texts go to
// standard error, so that nothing is lost in a program without windows.
class StandardErrorDialogs : public DialogService {
public:
    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override {
        std::cerr << TypeName(type) << ": " << text << '\n';
        return DefaultAnswer(buttons);
    }
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    // File and input requests answer false, as a cancel would, and leave path and value untouched.
    bool OpenFile(const FileDialogRequest&, std::string&) override { return false; }
    bool SaveFile(const FileDialogRequest&, std::string&) override { return false; }
    bool InputQuery(const std::string&, const std::string&, bool, std::string&) override {
        return false;
    }
};

StandardErrorDialogs defaultDialogs;
std::atomic<DialogService*> installedDialogs{nullptr};

// The fallback is chosen on each call, so clearing the installed service with nullptr takes effect
// at the next dialog.
DialogService& Installed() {
    DialogService* service = installedDialogs.load();
    return service ? *service : defaultDialogs;
}

// True for mbOK alone or for an empty mask; mbOK|mbCancel gives false, since the operator would
// have a choice to make.
bool InformsOnly(unsigned buttons) { return (buttons & ~unsigned{mbOK}) == 0; }

// What every caller of Dialogs() gets, whichever service is installed: the
// keep-alive runs while a dialog is open, and a message that only informs
// is held back where a dialog would stop something (HeldBackMessages.h).
class DialogsInUse : public DialogService {
public:
    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override {
        // A held-back message answers OK at once, with no dialog and without counting as open; a
        // ModalDialogOpen lives only while the real dialog is up.
        if (InformsOnly(buttons) && HoldBackMessage({text, type, false})) return ModalResult::OK;
        const ModalDialogOpen open;
        return Installed().MessageDlg(text, type, buttons);
    }
    void ShowMessage(const std::string& text) override {
        if (HoldBackMessage({text, MsgType::Custom, true})) return;
        const ModalDialogOpen open;
        Installed().ShowMessage(text);
    }
    bool OpenFile(const FileDialogRequest& request, std::string& path) override {
        const ModalDialogOpen open;
        return Installed().OpenFile(request, path);
    }
    bool SaveFile(const FileDialogRequest& request, std::string& path) override {
        const ModalDialogOpen open;
        return Installed().SaveFile(request, path);
    }
    bool InputQuery(const std::string& caption, const std::string& prompt, bool password,
                    std::string& value) override {
        const ModalDialogOpen open;
        return Installed().InputQuery(caption, prompt, password, value);
    }
    // A beep is neither held back nor counted as an open dialog.
    void Beep() override { Installed().Beep(); }
};

DialogsInUse dialogsInUse;

}  // namespace

// Returns the wrapper, never the installed service itself.
DialogService& Dialogs() { return dialogsInUse; }

DialogService* InstalledDialogService() { return installedDialogs.load(); }

void SetDialogService(DialogService* service) { installedDialogs.store(service); }
