#pragma once
// The dialog service on Qt: message boxes, file choosers, text prompts.
#include "DialogService.h"

class QtDialogService : public DialogService {
public:
    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override;
    void ShowMessage(const std::string& text) override;
    bool OpenFile(const FileDialogRequest& request, std::string& path) override;
    bool SaveFile(const FileDialogRequest& request, std::string& path) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, bool password,
                    std::string& value) override;
    void Beep() override;
};

// "Program files (*.nc)|*.nc|All files (*.*)|*.*" in Qt's filter form:
// "Program files (*.nc) (*.nc);;All files (*.*) (*.*)".
std::string QtFileFilter(const std::string& filter);
