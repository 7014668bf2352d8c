#pragma once
// A visible control: parent and children, visibility, enabled state, hint,
// and the keyboard events a window may want. The parent link is logical (it
// says which form a control belongs to); the Qt layouts place the widgets.
#include <vector>

#include "Component.h"
#include "ShortCut.h"

class TForm;

using TKeyEvent = std::function<void(TComponent& sender, const TShortCut& key)>;

class TControl : public TComponent {
public:
    explicit TControl(TControl* parent = nullptr, std::string name = {});
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Children() const { return children_; }
    // The form this control stands on (itself for a form), or nullptr.
    TForm* ParentForm();

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A window shown again also comes to the front (TForm).
    virtual void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    // Shown on screen: the control, every parent and its window visible.
    bool Showing() const;

    // Gives the keyboard focus to the control and brings its window to the
    // front. Only a control that is showing can take it: otherwise nothing
    // happens and false is returned (no error, unlike the forms library).
    bool SetFocus();
    // The view's callback for a focus given from code.
    void SetFocusObserver(std::function<void()> observer) { focusObserver_ = std::move(observer); }

    // A key pressed while the control has the focus; no key (IsNone) for a
    // key without a name and for a modifier key pressed alone.
    TKeyEvent OnKeyDown;
    // The control lost the focus.
    TNotifyEvent OnExit;

    // Called by the view with the operator's key and focus events.
    void KeyDown(const TShortCut& key);
    void Exit() { Fire(OnExit); }

protected:
    // Lets subclasses react to visibility (a form shows its window).
    virtual void VisibleChanged() {}

private:
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    std::function<void()> focusObserver_;
};
