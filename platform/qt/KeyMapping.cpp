/*
 * Turns a Qt key press into a shortcut. KeyOf maps Qt's key code to the program's key value, and
 * ShortCutOfKeyEvent adds shift, ctrl and alt from the event's modifiers. An unmapped key returns
 * the shortcut with its fields as TShortCut initialises them.
 */
#include "KeyMapping.h"

#include <QKeyEvent>

namespace {

int KeyOf(int qtKey) {
    // Letters map to uppercase ASCII by offset: Qt::Key_C gives 'A' + 2 = 'C'. Digits and F1 to
    // F12 are offset the same way.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return Keys::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return Keys::BkSp;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, so it maps back to Tab; the shift is read from the
    // modifiers.
    case Qt::Key_Backtab: return Keys::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Keys::Enter;
    case Qt::Key_Escape: return Keys::Esc;
    case Qt::Key_Space: return Keys::Space;
    case Qt::Key_PageUp: return Keys::PgUp;
    case Qt::Key_PageDown: return Keys::PgDn;
    case Qt::Key_End: return Keys::End;
    case Qt::Key_Home: return Keys::Home;
    case Qt::Key_Left: return Keys::Left;
    case Qt::Key_Up: return Keys::Up;
    case Qt::Key_Right: return Keys::Right;
    case Qt::Key_Down: return Keys::Down;
    case Qt::Key_Insert: return Keys::Ins;
    case Qt::Key_Delete: return Keys::Del;
    // Every other key, including a modifier key pressed alone, gives None, and the caller stops
    // there.
    default: return Keys::None;
    }
}

}  // namespace

TShortCut ShortCutOfKeyEvent(const QKeyEvent& event) {
    TShortCut shortCut;
    shortCut.key = KeyOf(event.key());
    if (shortCut.key == Keys::None) return shortCut;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    shortCut.shift = modifiers.testFlag(Qt::ShiftModifier);
    shortCut.ctrl = modifiers.testFlag(Qt::ControlModifier);
    shortCut.alt = modifiers.testFlag(Qt::AltModifier);
    return shortCut;
}
