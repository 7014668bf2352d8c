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
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "KeyMapping.h"
#include "ViewBinding.h"
#include "Views.h"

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
            owned->hide();
            owned->show();
            owned->raise();
        }
    } else {
        NoteInFront(window);
    }
}

}  // namespace

QWidget* View(TForm& form) {
    if (QWidget* existing = views::Find(form)) return existing;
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
        if (control.Visible() == widget.isVisible()) return;
        if (control.Visible()) {
            // Modality can only change while the window is hidden.
            widget.setWindowModality(modality);
            OwnedByTheMainWindow(control, widget);
            widget.show();
            BringWindowToFront(control, widget);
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
