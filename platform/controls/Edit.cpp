/*
 * Holds the text and a number read from it on demand. Each text change drops the kept reading, and
 * Number and TryNumber read it once through TryStrToFloat. SetTextOfNumber keeps a reading given
 * by the caller, unless an OnChange handler has replaced the text.
 */
#include "Edit.h"

#include "ErrorBoundary.h"
#include "NumberText.h"

void TEdit::SetText(const std::string& text) {
    if (text == text_) return;
    SetText(std::string(text));
}

void TEdit::SetText(std::string&& text) {
    if (text == text_) return;
    text_ = std::move(text);
    // Cleared before OnChange runs, so a handler that asks for Number reads the new text.
    numberRead_ = false;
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

void TEdit::ReadNumber() const {
    if (numberRead_) return;
    numberValid_ = TryStrToFloat(text_, number_);
    numberRead_ = true;
}

void TEdit::SetTextOfNumber(const std::string& text, double number) {
    SetText(text);
    if (text_ != text) return;  // an OnChange handler wrote another text meanwhile
    number_ = number;
    numberValid_ = true;
    numberRead_ = true;
}

double TEdit::Number() const {
    ReadNumber();
    if (!numberValid_) return StrToFloat(text_);  // raises its conversion error
    return number_;
}

bool TEdit::TryNumber(double& value) const {
    ReadNumber();
    if (numberValid_) value = number_;
    return numberValid_;
}
