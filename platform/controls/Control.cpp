/*
 * Keeps the parent and child links of controls in both directions, and walks up the parents to
 * find a control's form and whether it is showing. Each state setter notifies the view only on a
 * real change. The destructor unlinks the control from its parent and its children, so that no
 * list keeps a pointer to it.
 */
#include "Control.h"

#include <algorithm>

#include "ErrorBoundary.h"
#include "Form.h"

TControl::TControl(TControl* parent, std::string name) : TComponent(std::move(name)) {
    SetParent(parent);
}

TControl::~TControl() {
    // The form's active control is cleared first, while the parent link still leads to the form.
    if (TForm* form = parent_ ? parent_->ParentForm() : nullptr; form && form->ActiveControl() == this)
        form->SetActiveControl(nullptr);
    // The children lose their parent but are not destroyed.
    for (TControl* child : children_) child->parent_ = nullptr;
    SetParent(nullptr);
}

void TControl::SetParent(TControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

TForm* TControl::ParentForm() {
    for (TControl* control = this; control; control = control->parent_) {
        if (auto* form = dynamic_cast<TForm*>(control)) return form;
    }
    return nullptr;
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
    NotifyView();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    NotifyView();
}

void TControl::SetHint(std::string hint) {
    if (hint == hint_) return;
    hint_ = std::move(hint);
    NotifyView();
}

void TControl::KeyDown(const TShortCut& key) {
    if (!OnKeyDown) return;
    RunGuarded([&] { OnKeyDown(*this, key); });
}

bool TControl::Showing() const {
    for (const TControl* control = this; control; control = control->parent_) {
        if (!control->visible_) return false;
    }
    return true;
}

bool TControl::SetFocus() {
    TForm* form = ParentForm();
    // The active control is recorded on the form before the view's focus callback runs.
    if (!form || !Showing()) return false;
    form->SetActiveControl(this);
    if (focusObserver_) focusObserver_();
    return true;
}
