#pragma once
// A dialog service for tests: answers come from queues, every text shown is
// recorded. An empty queue answers OK / cancel. `whileOpen` runs inside every
// dialog before it answers: the time the operator takes, during which the
// dialog is open.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DialogService.h"

class ScriptedDialogs : public DialogService {
public:
    struct Shown {
        std::string text;
        MsgType type;
        unsigned buttons;
    };

    std::deque<ModalResult> answers;      // for MessageDlg
    std::deque<std::string> fileAnswers;  // for OpenFile/SaveFile; "" means cancel
    std::deque<std::string> inputAnswers; // for InputQuery; a missing answer means cancel
    std::vector<Shown> shown;             // every MessageDlg and ShowMessage text
    std::vector<FileDialogRequest> fileRequests;
    int beeps = 0;
    std::function<void()> whileOpen;

    ModalResult MessageDlg(const std::string& text, MsgType type, unsigned buttons) override;
    void ShowMessage(const std::string& text) override;
    bool OpenFile(const FileDialogRequest& request, std::string& path) override;
    bool SaveFile(const FileDialogRequest& request, std::string& path) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, bool password,
                    std::string& value) override;
    void Beep() override { ++beeps; }

    // Installs itself for the lifetime of the object.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

private:
    bool NextFileAnswer(const FileDialogRequest& request, std::string& path);
    void KeepOpen();

    DialogService* previous_;  // restored on destruction
};
