/*
 * Each dialog records its request, runs whileOpen, then pops its own queue, so a whileOpen
 * callback can still queue the answer that the same dialog returns.
 */
#include "ScriptedDialogs.h"

#include "DialogAnswers.h"

// Saves the installed service before taking over; the destructor puts it back, so nested instances
// unwind in reverse order of construction.
ScriptedDialogs::ScriptedDialogs() : previous_(InstalledDialogService()) { SetDialogService(this); }

ScriptedDialogs::~ScriptedDialogs() { SetDialogService(previous_); }

void ScriptedDialogs::KeepOpen() {
    if (whileOpen) whileOpen();
}

ModalResult ScriptedDialogs::MessageDlg(const std::string& text, MsgType type, unsigned buttons) {
    shown.push_back({text, type, buttons});
    KeepOpen();
    if (answers.empty()) return DefaultAnswer(buttons);
    const ModalResult answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
    shown.push_back({text, MsgType::Custom, mbOK});
    KeepOpen();
}

bool ScriptedDialogs::OpenFile(const FileDialogRequest& request, std::string& path) {
    return NextFileAnswer(request, path);
}

bool ScriptedDialogs::SaveFile(const FileDialogRequest& request, std::string& path) {
    return NextFileAnswer(request, path);
}

bool ScriptedDialogs::NextFileAnswer(const FileDialogRequest& request, std::string& path) {
    fileRequests.push_back(request);
    KeepOpen();
    if (fileAnswers.empty()) return false;
    const std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty queued path is consumed like any other answer but reports cancel, leaving path
    // untouched.
    if (answer.empty()) return false;
    path = answer;
    return true;
}

// Caption, prompt and the password flag are neither used nor recorded; only the answer queue
// decides.
bool ScriptedDialogs::InputQuery(const std::string&, const std::string&, bool, std::string& value) {
    KeepOpen();
    if (inputAnswers.empty()) return false;
    value = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}
