/*
 * Offers each key press to the main menus' shortcuts and passes any other event to QObject's
 * default filtering.
 */
#include "MenuShortcutFilter.h"

#include <QApplication>
#include <QKeyEvent>

#include "KeyMapping.h"
#include "Menu.h"

bool MenuShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    // Returning false leaves the key to the modal widget.
    if (QApplication::activeModalWidget()) return false;
    const TShortCut shortCut = ShortCutOfKeyEvent(*static_cast<QKeyEvent*>(event));
    if (shortCut.IsNone()) return false;
    return DispatchMenuShortCut(shortCut);
}
