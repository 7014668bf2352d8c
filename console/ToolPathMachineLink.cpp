/*
 * Answers the tool-path views' queries from the console's state. The work position of X, Y and Z
 * is each axis's step count divided by its pulses per unit times its Convert, in extended
 * precision; the other queries pass straight to the console.
 */
#include "ToolPathMachineLink.h"

#include "CheckedMath.h"
#include "ControlUnit.h"

void ToolPathMachineLink::WorkPosition(double& x, double& y, double& z) const {
    double* units[3] = {&x, &y, &z};
    for (int n = 0; n < 3; ++n) {
        const Taxis_par& p = console_.Params.Axis[n];
        *units[n] = static_cast<double>(
            CheckedDiv(console_.Axes[n].Position, static_cast<long double>(p.N_Pulses_unit) * p.Convert));
    }
}

bool ToolPathMachineLink::ProgramRunning() const { return console_.ProgramRunning; }

// True while at least one machine cycle is counted as under way.
bool ToolPathMachineLink::MachineCycleUnderWay() const { return console_.MachineCyclesUnderWay > 0; }

int ToolPathMachineLink::ProgramLineCount() const { return console_.Program_list.Lines().Count(); }

std::string ToolPathMachineLink::ProgramLine(int index) const { return console_.Program_list.Lines().Line(index); }

void ToolPathMachineLink::Delay(double ms) { console_.Delay(ms); }
