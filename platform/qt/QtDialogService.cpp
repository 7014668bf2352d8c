/*
 * Implements the dialog service with Qt's standard dialogs: message boxes, open and save file
 * choosers, and a text prompt. Message boxes are built from the caller's button bits and message
 * type. The file choosers take filters converted from bar-separated description and pattern pairs.
 * Each call blocks in the dialog's own modal loop and reports a cancel as false or, for message
 * boxes, as Cancel.
 */
#include "QtDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <array>
#include <utility>
#include <vector>

#include "Application.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// MessageDlg ORs in the Qt button of every entry whose bit is set in the request.
constexpr std::array<std::pair<unsigned, QMessageBox::StandardButton>, 7> kButtons{{
    {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},
    {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},
    {mbAbort, QMessageBox::Abort},
    {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
}};

ModalResult ResultOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return ModalResult::Yes;
    case QMessageBox::No: return ModalResult::No;
    case QMessageBox::Ok: return ModalResult::OK;
    case QMessageBox::Cancel: return ModalResult::Cancel;
    case QMessageBox::Abort: return ModalResult::Abort;
    case QMessageBox::Retry: return ModalResult::Retry;
    case QMessageBox::Ignore: return ModalResult::Ignore;
    default: return ModalResult::Cancel;  // closed without a button
    }
}

std::pair<QMessageBox::Icon, const char*> Look(MsgType type) {
    switch (type) {
    case MsgType::Warning: return {QMessageBox::Warning, "Warning"};
    case MsgType::Error: return {QMessageBox::Critical, "Error"};
    case MsgType::Information: return {QMessageBox::Information, "Information"};
    case MsgType::Confirmation: return {QMessageBox::Question, "Confirm"};
    case MsgType::Custom: break;
    }
    // Custom gets no icon and a null title, which MessageDlg replaces with the application's
    // title.
    return {QMessageBox::NoIcon, nullptr};
}

// Splits at every bar and keeps empty pieces: "a||b" gives "a", "", "b". Text without a bar gives
// a single piece.
std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::string QtFileFilter(const std::string& filter) {
    if (filter.empty()) return "";
    const std::vector<std::string> parts = SplitAtBars(filter);
    std::string result;
    // Reads the pieces as description and pattern pairs, and a trailing unpaired piece is dropped.
    // For example, "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns) {
            if (c == ';') c = ' ';
        }
        if (!result.empty()) result += ";;";
        result += parts[i] + " (" + patterns + ")";
    }
    return result;
}

namespace {

using FileChooser = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                QFileDialog::Options);

// The open or the save chooser; false when the operator cancels.
bool ChooseFile(FileChooser chooser, const FileDialogRequest& request, std::string& path) {
    const QString chosen = chooser(nullptr, Q(request.title), Q(request.initialName),
                                   Q(QtFileFilter(request.filter)), nullptr, QFileDialog::Options());
    // An empty string from the chooser counts as cancel, and path is then left unchanged.
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    return true;
}

}  // namespace

ModalResult QtDialogService::MessageDlg(const std::string& text, MsgType type, unsigned buttons) {
    const auto [icon, title] = Look(type);
    QMessageBox box(icon, title ? QString(title) : Q(Application().Title()), Q(text));
    QMessageBox::StandardButtons shown;
    for (const auto& [bit, button] : kButtons) {
        if (buttons & bit) shown |= button;
    }
    // When no known bit is set, the box still gets an OK button so that it can be closed.
    if (shown == QMessageBox::NoButton) shown = QMessageBox::Ok;
    box.setStandardButtons(shown);
    // exec runs the box modally and returns the standard button that was pressed, which ResultOf
    // maps back.
    return ResultOf(box.exec());
}

void QtDialogService::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, Q(Application().Title()), Q(text), QMessageBox::Ok);
    box.exec();
}

bool QtDialogService::OpenFile(const FileDialogRequest& request, std::string& path) {
    return ChooseFile(QFileDialog::getOpenFileName, request, path);
}

bool QtDialogService::SaveFile(const FileDialogRequest& request, std::string& path) {
    return ChooseFile(QFileDialog::getSaveFileName, request, path);
}

bool QtDialogService::InputQuery(const std::string& caption, const std::string& prompt, bool password,
                                 std::string& value) {
    bool ok = false;
    // The current value is shown as the initial text, and the echo mode hides it for passwords.
    const QString answer = QInputDialog::getText(nullptr, Q(caption), Q(prompt),
                                                 password ? QLineEdit::Password : QLineEdit::Normal, Q(value), &ok);
    // On cancel, value keeps the text it came in with.
    if (!ok) return false;
    value = answer.toStdString();
    return true;
}

void QtDialogService::Beep() { QApplication::beep(); }
