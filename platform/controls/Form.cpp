/*
 * Runs forms through showing, closing and modal use. ShowModal repeats the installed modal loop,
 * or a default one that waits for events until a result or termination. It stops once a result
 * passes OnClose. Close on a modal form only sets Cancel and leaves OnClose to that loop. Enter
 * and Esc without modifiers click the first visible, enabled default or cancel button, searched
 * depth first.
 */
#include "Form.h"

#include "Application.h"
#include "Button.h"
#include "ErrorBoundary.h"
#include "EventLoop.h"
#include "ModalKeepAlive.h"

namespace {

// Empty until SetModalLoopBackend installs a loop; while empty, ShowModal uses DefaultModalLoop.
std::function<void(TForm&)>& ModalLoop() {
    static std::function<void(TForm&)> loop;
    return loop;
}

void DefaultModalLoop(TForm& form) {
    while (form.GetModalResult() == ModalResult::None && !Application().Terminated()) WaitForEvents(20);
}

TButton* FindButton(TControl& control, bool (TButton::*flag)() const) {
    for (TControl* child : control.Children()) {
        if (auto* button = dynamic_cast<TButton*>(child)) {
            if ((button->*flag)() && button->Visible() && button->Enabled()) return button;
        }
        // The buttons of a nested form belong to that form, so its children are not searched.
        if (dynamic_cast<TForm*>(child)) continue;
        if (TButton* found = FindButton(*child, flag)) return found;
    }
    return nullptr;
}

}  // namespace

void SetModalLoopBackend(std::function<void(TForm& form)> loop) { ModalLoop() = std::move(loop); }

TForm::TForm(std::string name, std::string caption)
    : TControl(nullptr, std::move(name)), caption_(std::move(caption)) {
    // Forms start hidden; controls start visible.
    SetVisible(false);
}

TForm::~TForm() { Application().ForgetForm(*this); }

void TForm::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    NotifyView();
}

// SetVisible calls this after the flag has changed and before the view hears of it, so OnShow and
// OnHide see the new state.
void TForm::VisibleChanged() { Fire(Visible() ? OnShow : OnHide); }

void TForm::Show() {
    SetVisible(true);
    if (Application().MainForm() != this) BringToFront();
}

void TForm::BringToFront() {
    if (frontObserver_) frontObserver_();
}

TCloseAction TForm::AskOnClose() {
    TCloseAction action = TCloseAction::Hide;
    if (OnClose) {
        // A failing handler leaves the window open.
        if (!RunGuarded([&] { OnClose(*this, action); })) action = TCloseAction::None;
    }
    return action;
}

void TForm::Close() {
    if (modal_) {
        // The modal loop asks OnClose once it ends.
        SetModalResult(ModalResult::Cancel);
        return;
    }
    if (AskOnClose() == TCloseAction::None) return;
    if (Application().MainForm() == this) {
        Application().Terminate();
    }
    Hide();
}

void TForm::SetModalResult(ModalResult result) {
    modalResult_ = result;
    // A wake callback, once set, lets a waiting modal loop see the result at once.
    if (result != ModalResult::None && modalWake_) modalWake_();
}

ModalResult TForm::ShowModal() {
    if (modal_) return ModalResult::None;  // already running modal
    modal_ = true;
    modalResult_ = ModalResult::None;
    // A handler may destroy the form while the loop runs; the token tells ShowModal not to touch
    // it afterwards.
    const std::weak_ptr<const int> alive = LifeToken();
    Show();
    const ModalDialogOpen open;
    for (;;) {
        if (ModalLoop()) {
            ModalLoop()(*this);
        } else {
            DefaultModalLoop(*this);
        }
        if (alive.expired()) return ModalResult::Cancel;
        if (Application().Terminated()) {
            // Termination ends the dialog without asking OnClose; no result counts as Cancel.
            if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
            break;
        }
        if (modalResult_ == ModalResult::None) continue;  // the loop woke without a result
        if (AskOnClose() != TCloseAction::None) break;
        modalResult_ = ModalResult::None;  // OnClose kept the window open
    }
    const ModalResult result = modalResult_;
    Hide();
    modal_ = false;
    NotifyView();
    return result;
}

bool TForm::DialogKey(const TShortCut& key) {
    if (key.shift || key.ctrl || key.alt) return false;
    TButton* button = nullptr;
    if (key.key == Keys::Enter) button = FindButton(*this, &TButton::Default);
    if (key.key == Keys::Esc) button = FindButton(*this, &TButton::Cancel);
    if (!button) return false;
    button->Click();
    return true;
}
