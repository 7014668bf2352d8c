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

// Progress of the running move: line and arc stepping, next block (interpreter).
void TControl_Unit::MotionProgress() {}

// One handwheel step of the wheel axis (handwheel work).
void TControl_Unit::HandwheelStep() {}

// Clears the wheel counter and shows the multiplier (handwheel work).
void TControl_Unit::RefreshHandwheel() {}

// Feeds the next program line into the block queue (program run).
void TControl_Unit::FeedBlockQueue() {}

// Rebuilds the Movements menu from the axis parameters (menus).
void TControl_Unit::BuildMovementMenu() {}

// Copies the model into the parameters and offsets windows (parameters window).
void TControl_Unit::Variables_to_Window() {}

// Makes a work system active and recomputes the offsets (work-offset selection).
void TControl_Unit::SelectWorkOffset(int) {}

// Bit texts of the inputs, outputs and axis status in the test window (test window).
void TControl_Unit::ShowTestWindowBits() {}

// Repeats a held jog button or pendant jog key (jogging).
void TControl_Unit::RepeatHeldJogs(int) {}
