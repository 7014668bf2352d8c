#pragma once
// Menu shortcuts for the whole program: every key press, in any non-modal
// window and before the focused control sees it, is offered to the main
// menus; the first item in menu order with that shortcut acts and the key
// goes no further. While a modal window or dialog is open the menus rest.
#include <QObject>

class MenuShortcutFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
