#include "ViewBinding.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <map>

#include "KeyMapping.h"

namespace views {

namespace {
std::map<const TComponent*, QPointer<QWidget>>& Registry() {
    static std::map<const TComponent*, QPointer<QWidget>> registry;
    return registry;
}
}  // namespace

QWidget* Find(const TComponent& component) {
    auto it = Registry().find(&component);
    return it == Registry().end() ? nullptr : it->second.data();
}

void Register(TComponent& component, QWidget* widget) { Registry()[&component] = widget; }

void Unregister(const TComponent& component) { Registry().erase(&component); }

void ApplyVisible(bool visible, QWidget& widget) {
    if (!visible) {
        widget.hide();
    } else if (widget.parentWidget()) {
        widget.show();
    } else {
        // Not yet in a layout: clear an earlier hide so that placing it shows it.
        widget.setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        widget.setAttribute(Qt::WA_WState_Hidden, true);
    }
}

void ApplyCommon(const TControl& control, QWidget& widget) {
    ApplyVisible(control.Visible(), widget);
    widget.setEnabled(control.Enabled());
    // A tool tip set sends the widget an event even when it is the same one,
    // and this runs on every change of the control (a position's every text).
    const QString hint = QString::fromStdString(control.Hint());
    if (widget.toolTip() != hint) widget.setToolTip(hint);
}

EventHook::EventHook(QObject* watched, std::function<bool(QEvent&)> onEvent)
    : QObject(watched), onEvent_(std::move(onEvent)) {
    watched->installEventFilter(this);
}

bool EventHook::eventFilter(QObject*, QEvent* event) { return onEvent_(*event); }

void HookControlEvents(TControl& control, QWidget& widget) {
    const std::weak_ptr<const int> alive = control.LifeToken();
    new EventHook(&widget, [&control, alive](QEvent& event) {
        if (alive.expired()) return false;
        if (event.type() == QEvent::KeyPress && control.OnKeyDown) {
            control.KeyDown(ShortCutOfKeyEvent(static_cast<QKeyEvent&>(event)));
        } else if (event.type() == QEvent::FocusOut && control.OnExit) {
            control.Exit();
        }
        return false;
    });
}

}  // namespace views

QWidget* ExistingView(const TControl& control) { return views::Find(control); }
