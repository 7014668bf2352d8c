#pragma once
// The console's one wait for a move (MoveWait.h): the machine cycles run
// here or by the update timer, its ends looked at between them. The console's
// own sequences (homing, the probing wait, the positioning moves) call it
// directly; the interpreter, the probe cycles and the digitizer reach it
// through the machine's waiting role.
#include "MoveWait.h"

class TControl_Unit;

MoveWaitEnd AwaitMoveEnd(TControl_Unit& console, const MoveWait& wait);
