#include "Edit.h"

#include "ErrorBoundary.h"

void TEdit::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyView();
    Fire(OnChange);
}

void TEdit::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    NotifyView();
}

char TEdit::KeyPress(char key) {
    if (!OnKeyPress) return key;
    // A failing handler drops the key: the error ends that handler only.
    if (!RunGuarded([&] { OnKeyPress(*this, key); })) return 0;
    return key;
}
