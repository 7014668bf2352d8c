#include "ScriptedDialogs.h"

#include "DialogAnswers.h"

ScriptedDialogs::ScriptedDialogs() : previous_(&Dialogs()) { SetDialogService(this); }

ScriptedDialogs::~ScriptedDialogs() { SetDialogService(previous_); }

ModalResult ScriptedDialogs::MessageDlg(const std::string& text, MsgType type, unsigned buttons) {
    shown.push_back({text, type, buttons});
    if (answers.empty()) return DefaultAnswer(buttons);
    const ModalResult answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
    shown.push_back({text, MsgType::Custom, mbOK});
}

bool ScriptedDialogs::OpenFile(const FileDialogRequest& request, std::string& path) {
    return NextFileAnswer(request, path);
}

bool ScriptedDialogs::SaveFile(const FileDialogRequest& request, std::string& path) {
    return NextFileAnswer(request, path);
}

bool ScriptedDialogs::NextFileAnswer(const FileDialogRequest& request, std::string& path) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return false;
    const std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.empty()) return false;
    path = answer;
    return true;
}

bool ScriptedDialogs::InputQuery(const std::string&, const std::string&, bool, std::string& value) {
    if (inputAnswers.empty()) return false;
    value = inputAnswers.front();
    inputAnswers.pop_front();
    return true;
}
