// The position display, refreshed on every keyboard tick: the probe input,
// the test window's bits, and per axis the work, error and machine position
// in program units followed by the repeat of a held jog button or key.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "RunMDI.h"

void TControl_Unit::UpdatePositionDisplay() {
    Sensor.SetChecked((Session.InputB() & InputBBit::Probe) != 0);
    ShowTestWindowBits();
    if (Run.ProgramRunning() && !Display_Pos.Checked()) return;
    for (int n = 0; n < kAxisCount; ++n) {
        TAxisState& axis = Axes[n];
        if (!axis.Present) continue;
        const Taxis_par& p = Params.Axis[n];
        const long double unitSteps = static_cast<long double>(p.N_Pulses_unit) * p.Convert;
        axis.WorkShown.Show(*axis.WorkLabel, axis.Position, unitSteps, Views.PositionFormat());
        axis.MachineShown.Show(*axis.MachineLabel, axis.MachinePosition, unitSteps, Views.PositionFormat());
        if (Run.ProgramRunning()) {
            // The distance still to go in the active block.
            axis.ErrorShown.Show(*axis.ErrorLabel,
                                 static_cast<long double>(VRunMDI->BlockTarget[n]) * p.N_Pulses_unit - axis.Position,
                                 unitSteps, Views.PositionFormat());
        } else {
            // The following error.
            axis.ErrorShown.Show(*axis.ErrorLabel,
                                 static_cast<long double>(axis.MachinePosition) -
                                     (static_cast<long double>(axis.Position) + axis.OffsetSteps),
                                 unitSteps, Views.PositionFormat());
        }
        RepeatHeldJogs(n);
    }
}
