#pragma once
// A caption, aligned left, right or centred.
#include "Control.h"

enum class TAlignment { Left, Right, Center };

class TLabel : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        if (caption == caption_) return;
        caption_ = std::move(caption);
        NotifyView();
    }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) {
        if (alignment == alignment_) return;
        alignment_ = alignment;
        NotifyView();
    }

private:
    std::string caption_;
    TAlignment alignment_ = TAlignment::Left;
};
