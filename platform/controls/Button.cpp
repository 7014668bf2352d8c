/*
 * A caption change notifies the view only when the text differs, and the mouse handlers run inside
 * RunGuarded.
 */
#include "Button.h"

#include "ErrorBoundary.h"
#include "Form.h"

void TButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    NotifyView();
}

// A disabled or hidden button ignores clicks; a set modal result reaches the parent form before
// OnClick fires.
void TButton::Click() {
    if (!Enabled() || !Visible()) return;
    if (modalResult_ != ModalResult::None) {
        if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    }
    Fire(OnClick);
}

void TButton::MouseDown(TMouseButton button) {
    if (!OnMouseDown) return;
    RunGuarded([&] { OnMouseDown(*this, button); });
}

void TButton::MouseUp(TMouseButton button) {
    if (!OnMouseUp) return;
    RunGuarded([&] { OnMouseUp(*this, button); });
}
