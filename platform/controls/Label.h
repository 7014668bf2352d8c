#pragma once
// A caption, aligned left, right or centred, in the window's font or at a
// size of its own.
#include "Control.h"

enum class TAlignment { Left, Right, Center };

class TLabel : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        ++captionSets_;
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

    // How often SetCaption was called, with a new text or the same: a label
    // that a refresh leaves alone is not asked at all.
    unsigned long long CaptionSets() const { return captionSets_; }

    // Points; 0 keeps the font the window gives the label.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points) {
        if (points == fontSize_) return;
        fontSize_ = points;
        NotifyView();
    }

private:
    std::string caption_;
    unsigned long long captionSets_ = 0;
    TAlignment alignment_ = TAlignment::Left;
    int fontSize_ = 0;
};
