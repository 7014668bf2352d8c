#pragma once
// A window. Shown and hidden through Visible; ShowModal runs a nested event
// loop (which blocks, never spins) until ModalResult is set, the window is
// closed, or the application ends.
#include "Control.h"
#include "DialogService.h"

enum class TCloseAction { None, Hide, Free, Minimize };
using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;

class TForm : public TControl {
public:
    explicit TForm(std::string name = {}, std::string caption = {});
    ~TForm() override;

    // Shows the window and brings it before the others, also when it is
    // shown already. The main window only shows: the console's other
    // windows stand before it, as windows owned by it.
    void Show() override;
    void BringToFront();
    // The view's callback for BringToFront.
    void SetFrontObserver(std::function<void()> observer) { frontObserver_ = std::move(observer); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // Runs OnCreate; the application does this when it creates the form.
    void DoCreate() { Fire(OnCreate); }
    // The window became the active one (from the view, or tests).
    void Activate() { Fire(OnActivate); }

    // Asks the window to close: OnClose decides; a modal window ends with
    // Cancel, the main window ends the application, others are hidden.
    void Close();

    ModalResult ShowModal();
    bool Modal() const { return modal_; }
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    // The mouse moved over the window's own surface.
    TNotifyEvent OnMouseMove;
    void MouseMove() { Fire(OnMouseMove); }

    // The control that took the focus last on this window (the window
    // itself when it took it), or nullptr.
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control) { activeControl_ = control; }

    // Enter clicks the default button, Esc the cancel button; true when one
    // acted.
    bool DialogKey(const TShortCut& key);

    // Called by the modal loop when ModalResult changes (the Qt loop quits).
    void SetModalWake(std::function<void()> wake) { modalWake_ = std::move(wake); }

protected:
    void VisibleChanged() override;

private:
    TCloseAction AskOnClose();

    std::string caption_;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::None;
    std::function<void()> modalWake_;
    TControl* activeControl_ = nullptr;
    std::function<void()> frontObserver_;
};

// How ShowModal waits: returns once the form's ModalResult is set or the
// application ends. The default waits on the event loop (WaitForEvents); the
// Qt layer installs a nested QEventLoop. An empty function restores the
// default.
void SetModalLoopBackend(std::function<void(TForm& form)> loop);
