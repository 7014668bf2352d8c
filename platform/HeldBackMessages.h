#pragma once
// A message that only informs (OK its only button) asked for where a dialog
// would stop work that must go on (see ModalKeepAlive.h) is held back: the
// caller goes on at once, as if OK had been pressed, and the box opens later
// from the event loop, once a dialog stops nothing. The dialog service does
// this for every such message. Boxes held back open one at a time, in the
// order asked; a text that already waits or shows is not added again.
#include <functional>
#include <string>

#include "DialogService.h"

struct HeldBackMessage {
    std::string text;
    MsgType type = MsgType::Information;
    bool plain = false;  // ShowMessage rather than MessageDlg
};

// Holds the message back when a dialog would stop something now and a
// scheduler can open it later; false when it must open now.
bool HoldBackMessage(const HeldBackMessage& message);
// A box waits, none of them shows, and a dialog would stop nothing.
bool HeldBackMessageMayOpen();
// Opens the next box if it may open now; true when none is left waiting.
bool ShowHeldBackMessage();

// Arranges for ShowHeldBackMessage to be called later from the event loop
// (installed by the control layer with its timers). Without one, nothing is
// held back. Removing it writes the texts still waiting to standard error.
void SetHeldBackMessageScheduler(std::function<void()> schedule);
