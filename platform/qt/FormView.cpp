// A form's view: a top-level window that follows the form's Visible and
// Caption, is application-modal while the form runs modal, and passes the
// window's close button, activation, mouse moves and dialog keys to the form.
#include <QKeyEvent>
#include <QWidget>

#include "Form.h"
#include "KeyMapping.h"
#include "ViewBinding.h"
#include "Views.h"

QWidget* View(TForm& form) {
    if (QWidget* existing = views::Find(form)) return existing;
    auto* window = new QWidget;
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
    return views::Bind<TForm, QWidget>(form, window, [](TForm& control, QWidget& widget) {
        widget.setWindowTitle(QString::fromStdString(control.Caption()));
        widget.setEnabled(control.Enabled());
        if (control.Visible() == widget.isVisible()) return;
        if (control.Visible()) {
            // Modality can only change while the window is hidden.
            widget.setWindowModality(control.Modal() ? Qt::ApplicationModal : Qt::NonModal);
            widget.show();
            widget.raise();
            widget.activateWindow();
        } else {
            widget.hide();
        }
    });
}
