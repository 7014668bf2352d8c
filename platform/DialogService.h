#pragma once
// Every dialog the console shows goes through one service, so that tests can
// script the answers and record the texts.
#include <string>

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// Button set, as a bit mask.
enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};

enum class ModalResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore };

struct FileDialogRequest {
    std::string title;
    std::string filter;       // e.g. "Program files (*.nc)|*.nc|All files (*.*)|*.*"
    std::string initialName;  // proposed file name
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Return false when the operator cancels.
    virtual bool OpenFile(const FileDialogRequest& request, std::string& path) = 0;
    virtual bool SaveFile(const FileDialogRequest& request, std::string& path) = 0;
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, bool password,
                            std::string& value) = 0;
    // The system's default beep: a refused input.
    virtual void Beep() {}
};

// The service in use. Until one is installed, a service that writes the texts
// to standard error and answers OK / cancel is used. Every dialog opened
// through it counts as open for the keep-alive (ModalKeepAlive.h), and a
// message that only informs may be held back (HeldBackMessages.h).
DialogService& Dialogs();
// Install a service (not owned); nullptr restores the default one.
void SetDialogService(DialogService* service);
// The service installed, or nullptr for the default one.
DialogService* InstalledDialogService();
