// The periodic lubrication pulse: while connected, output 0x02 is on for
// Lubrication_Time ms once every Time_between_lub seconds. The intervals are
// set at the first activation; Connect and Disconnect run the pause timer.
#include "ControlUnit.h"
#include "ControllerBits.h"

void TControl_Unit::Timer_between_lubTimer() {
    Outputs.SwitchOn(OutputBit::Lubrication);
    Timer_lub.SetEnabled(true);
}

void TControl_Unit::Timer_lubTimer() {
    Outputs.SwitchOff(OutputBit::Lubrication);
    Timer_lub.SetEnabled(false);
}
