#pragma once
// A one-line edit. OnChange fires whenever the text changes, from code or
// from the operator, as the forms library did.
#include "Control.h"

using TKeyPressEvent = std::function<void(TComponent& sender, char& key)>;

class TEdit : public TControl {
public:
    using TControl::TControl;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    TNotifyEvent OnChange;
    // A character typed; the handler may change it, or set it to 0 to drop it.
    TKeyPressEvent OnKeyPress;

    // The view asks before it lets a typed character through; returns the
    // character to insert (0: none).
    char KeyPress(char key);

private:
    std::string text_;
    bool readOnly_ = false;
};
