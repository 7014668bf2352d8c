#pragma once
// How a widget is tied to its control: a registry (one view per control),
// the control's change callback refreshing the widget with its signals
// blocked (so nothing echoes back), and the widget's end with the control.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QWidget>

#include <functional>
#include <type_traits>

#include "Control.h"

namespace views {

QWidget* Find(const TComponent& component);
void Register(TComponent& component, QWidget* widget);
void Unregister(const TComponent& component);

// Visibility of a child widget: a widget not yet placed in a layout must not
// pop up as a window of its own, so it is only ever hidden then.
void ApplyVisible(bool visible, QWidget& widget);
// Visible, enabled, hint.
void ApplyCommon(const TControl& control, QWidget& widget);

// Calls a function for each event of a watched object; true eats the event.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent&)> onEvent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QEvent&)> onEvent_;
};

// The control's key and focus events (OnKeyDown, OnExit).
void HookControlEvents(TControl& control, QWidget& widget);

template <class C, class W>
W* Bind(C& control, W* widget, std::function<void(C&, W&)> refresh) {
    Register(control, widget);
    QPointer<W> guarded(widget);
    auto apply = [&control, guarded, refresh] {
        if (!guarded) return;
        const QSignalBlocker blocker(guarded.data());
        refresh(control, *guarded);
    };
    control.SetViewObserver(apply);
    if constexpr (std::is_base_of_v<TControl, C>) {
        // Focus given from code: the widget's window comes to the front.
        control.SetFocusObserver([guarded] {
            if (!guarded) return;
            QWidget* window = guarded->window();
            window->raise();
            window->activateWindow();
            guarded->setFocus(Qt::OtherFocusReason);
        });
    }
    control.SetViewRelease([&control, guarded] {
        Unregister(control);
        if (!guarded) return;
        guarded->hide();
        // Later: the control may go inside one of its widget's own signals.
        guarded->deleteLater();
    });
    apply();
    return widget;
}

}  // namespace views
