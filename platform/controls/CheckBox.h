#pragma once
// A check box. Changing Checked, from code or by the operator, fires OnClick,
// as the forms library did; the console relies on that.
#include "Control.h"

class TCheckBox : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        if (caption == caption_) return;
        caption_ = std::move(caption);
        NotifyView();
    }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) {
        if (checked == checked_) return;
        checked_ = checked;
        NotifyView();
        Fire(OnClick);
    }

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool checked_ = false;
};
