#pragma once
// A push button. The view reports presses, releases and the mouse leaving it,
// so that a held button can repeat (the jog buttons).
#include "Control.h"
#include "DialogService.h"

enum class TMouseButton { Left, Right, Middle };
using TMouseEvent = std::function<void(TComponent& sender, TMouseButton button)>;

class TButton : public TControl {
public:
    using TControl::TControl;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // A result other than None ends the modal form it stands on when clicked.
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    // Enter clicks the default button of a form, Esc its cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseLeave;

    // A click, from the operator or from code (disabled or hidden: nothing).
    void Click();
    void MouseDown(TMouseButton button);
    void MouseUp(TMouseButton button);
    void MouseLeave() { Fire(OnMouseLeave); }

private:
    std::string caption_;
    ModalResult modalResult_ = ModalResult::None;
    bool default_ = false;
    bool cancel_ = false;
};
