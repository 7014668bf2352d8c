// A form's view: a top-level window that follows the form's Visible and
// Caption, is application-modal while the form runs modal, comes to the
// front when shown, and passes the window's close button, activation, mouse
// moves and dialog keys to the form.
//
// The program's other windows are owned by its main window, as a desktop's
// owned windows are: they stand before it. A window manager keeps them there
// through their transient parent (on X11 a window of dialog type, still with
// its minimise and maximise buttons); on a display without one, they are
// raised again when the main window appears.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "KeyMapping.h"
#include "ViewBinding.h"
#include "Views.h"
#include "WindowManagerHold.h"

namespace {

// The windows other than the main one, in the order they last came to the
// front, the frontmost last.
std::vector<QPointer<QWidget>>& FrontOrder() {
    static std::vector<QPointer<QWidget>> order;
    return order;
}

void NoteInFront(QWidget& window) {
    auto& order = FrontOrder();
    order.erase(std::remove_if(order.begin(), order.end(), [&](const QPointer<QWidget>& w) { return !w || w == &window; }),
                order.end());
    order.emplace_back(&window);
}

// A hide of the window put off until the handlers that asked for it have run.
constexpr char kHidePending[] = "hidePending";
// A show of the window put off until the window manager has let it go.
constexpr char kShowPending[] = "showPending";

// Framed anew where it stood, the window does not move, and the widget keeps
// the frame it learned while the window had none: told of a move where it
// stands once on the screen, it learns the frame it has.
void FrameLearnedOnExposure(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    auto hook = std::make_shared<QPointer<QObject>>();
    *hook = new views::EventHook(handle, [handle, hook](QEvent& event) {
        if (event.type() != QEvent::Expose || !handle->isExposed() || !*hook) return false;
        (*hook)->deleteLater();
        *hook = nullptr;
        QMoveEvent moved(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &moved);
        return false;
    });
}

// Maps the window, hidden now, once a window manager that held it has let it
// go (at once when none holds it), then runs `shown`; not when the window is
// hidden by then.
void ShowWhenLetGo(QWidget& window, std::function<void(QWidget&)> shown) {
    if (window.property(kShowPending).toBool()) return;
    window.setProperty(kShowPending, true);
    QPointer<QWidget> guarded(&window);
    window_manager::WhenLetGo(window, [guarded, shown = std::move(shown)] {
        if (!guarded || !guarded->property(kShowPending).toBool()) return;
        guarded->setProperty(kShowPending, false);
        if (guarded->isVisible()) return;
        guarded->show();
        FrameLearnedOnExposure(*guarded);
        shown(*guarded);
    });
}

// Mapped again, so that a window manager takes it anew: once the window is
// on the screen (a manager that has it framed), and shown again once the
// manager has let it go.
void MappedAgain(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        window.hide();
        ShowWhenLetGo(window, [](QWidget& shown) { shown.raise(); });
        return;
    }
    auto hook = std::make_shared<QPointer<QObject>>();
    QPointer<QWidget> guarded(&window);
    *hook = new views::EventHook(handle, [guarded, handle, hook](QEvent& event) {
        if (event.type() != QEvent::Expose || !handle->isExposed() || !*hook) return false;
        (*hook)->deleteLater();
        *hook = nullptr;
        // Once Qt has handled the exposure.
        QTimer::singleShot(0, guarded, [guarded] {
            if (guarded && guarded->isVisible()) MappedAgain(*guarded);
        });
        return false;
    });
}

QWidget* MainWindowView(const TForm& form) {
    TForm* main = Application().MainForm();
    return main && main != &form ? views::Find(*main) : nullptr;
}

// Before the window is mapped: a window manager reads it then.
void OwnedByTheMainWindow(const TForm& form, QWidget& window) {
    QWidget* main = MainWindowView(form);
    if (!main) return;
    main->winId();
    window.winId();
    window.windowHandle()->setTransientParent(main->windowHandle());
}

void BringWindowToFront(const TForm& form, QWidget& window) {
    window.raise();
    window.activateWindow();
    if (Application().MainForm() == &form) {
        // The main window appeared: the windows it owns that opened before
        // it stay before it. They are mapped again, so that a window manager
        // takes them for its own now that it knows their owner.
        for (const QPointer<QWidget>& owned : std::vector<QPointer<QWidget>>(FrontOrder())) {
            if (!owned || !owned->isVisible()) continue;
            MappedAgain(*owned);
        }
    } else {
        NoteInFront(window);
    }
}

}  // namespace

QWidget* View(TForm& form) {
    if (QWidget* existing = views::Find(form)) return existing;
    window_manager::Follow();
    auto* window = new QWidget;
    if (Application().MainForm() && Application().MainForm() != &form)
        window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setMouseTracking(true);
    const std::weak_ptr<const int> alive = form.LifeToken();
    new views::EventHook(window, [&form, alive](QEvent& event) {
        if (alive.expired()) return false;
        switch (event.type()) {
        case QEvent::Close:
            // The form decides: OnClose, hide, end the program, end a modal run.
            event.ignore();
            form.Close();
            return true;
        case QEvent::WindowActivate:
            form.Activate();
            return false;
        case QEvent::MouseMove:
            form.MouseMove();
            return false;
        case QEvent::KeyPress:
            return form.DialogKey(ShortCutOfKeyEvent(static_cast<QKeyEvent&>(event)));
        default:
            return false;
        }
    });
    QPointer<QWidget> guarded(window);
    form.SetFrontObserver([&form, guarded] {
        if (guarded && guarded->isVisible()) BringWindowToFront(form, *guarded);
    });
    return views::Bind<TForm, QWidget>(form, window, [](TForm& control, QWidget& widget) {
        widget.setWindowTitle(QString::fromStdString(control.Caption()));
        widget.setEnabled(control.Enabled());
        const Qt::WindowModality modality = control.Modal() ? Qt::ApplicationModal : Qt::NonModal;
        const bool hidePending = widget.property(kHidePending).toBool();
        widget.setProperty(kHidePending, false);
        // Shown again modal before a hide put off: hidden now, to change it.
        if (hidePending && control.Visible() && widget.windowModality() != modality) widget.hide();
        if (!control.Visible()) widget.setProperty(kShowPending, false);
        if (control.Visible() == widget.isVisible()) return;
        if (control.Visible()) {
            // Modality can only change while the window is hidden.
            widget.setWindowModality(modality);
            OwnedByTheMainWindow(control, widget);
            const std::weak_ptr<const int> alive = control.LifeToken();
            ShowWhenLetGo(widget, [&control, alive](QWidget& shown) {
                if (!alive.expired()) BringWindowToFront(control, shown);
            });
        } else if (!widget.windowHandle() || widget.windowHandle()->isExposed()) {
            widget.hide();
        } else {
            // Shown a moment ago and not yet on the screen: unmapped and at
            // once mapped again (hidden and shown to come to the front), a
            // window manager that has not taken it yet can leave it
            // unmapped. Hidden once the handlers have run, unless shown
            // again by then.
            widget.setProperty(kHidePending, true);
            const std::weak_ptr<const int> alive = control.LifeToken();
            QPointer<QWidget> guarded(&widget);
            QTimer::singleShot(0, &widget, [&control, alive, guarded] {
                if (alive.expired() || !guarded || !guarded->property(kHidePending).toBool()) return;
                guarded->setProperty(kHidePending, false);
                if (!control.Visible()) guarded->hide();
            });
        }
    });
}
