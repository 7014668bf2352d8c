#pragma once
// Qt's key events in the terms of our shortcuts.
#include "ShortCut.h"

class QKeyEvent;

// The key and modifiers of the event; none for keys without a name in our
// scheme and for modifier keys pressed alone.
TShortCut ShortCutOfKeyEvent(const QKeyEvent& event);
