#pragma once
// A one-line edit. OnChange fires whenever the text changes, from code or
// from the operator, as the forms library did.
#include "Control.h"

using TKeyPressEvent = std::function<void(TComponent& sender, char& key)>;

class TEdit : public TControl {
public:
    using TControl::TControl;

    const std::string& Text() const { return text_; }
    // A text equal to the present one changes nothing (and is not copied).
    void SetText(const std::string& text);
    void SetText(std::string&& text);
    void SetText(const char* text) { SetText(std::string(text)); }
    // The text as StrToFloat reads it, the same value or the same conversion
    // error; read once and kept until the text changes. The interpreter keeps
    // its word registers as text and reads them as numbers many times in
    // every block, while most of them seldom change.
    double Number() const;
    // The same without raising: false where Number would raise.
    bool TryNumber(double& value) const;
    // SetText with the number that the caller has just read from the text
    // (TryStrToFloat): kept as its reading, which saves reading it again.
    void SetTextOfNumber(const std::string& text, double number);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    TNotifyEvent OnChange;
    // A character typed; the handler may change it, or set it to 0 to drop it.
    TKeyPressEvent OnKeyPress;

    // The view asks before it lets a typed character through; returns the
    // character to insert (0: none).
    char KeyPress(char key);

private:
    void ReadNumber() const;

    std::string text_;
    bool readOnly_ = false;
    mutable bool numberRead_ = false;   // numberValid_ and number_ are of text_
    mutable bool numberValid_ = false;
    mutable double number_ = 0;
};
