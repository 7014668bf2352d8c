// Jobs of the machine cycle and steps of start-up and Reset whose work comes
// with later parts of the console. Each is an empty call for now, so that the
// cycle and the Reset already call them at their places.
#include "ControlUnit.h"

// Power check: disconnects when an axis reported a position error too long
// (pendant and power-check work).
void TControl_Unit::CheckAxisPower() {}

// Pendant keyboard scan: key actions, door interlock, input 06 watch (pendant
// work). The scan consumes the keyboard tick, which is all it does for now.
void TControl_Unit::ScanKeyboard() { KeyboardTick = false; }

// One handwheel step of the wheel axis (handwheel work).
void TControl_Unit::HandwheelStep() {}

// Clears the wheel counter and shows the multiplier (handwheel work).
void TControl_Unit::RefreshHandwheel() {}
