#pragma once
// Controls that hold others: a group box with a caption and a plain panel.
#include "Control.h"

class TGroupBox : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        if (caption == caption_) return;
        caption_ = std::move(caption);
        NotifyView();
    }

private:
    std::string caption_;
};

class TPanel : public TGroupBox {
public:
    using TGroupBox::TGroupBox;
};
