// The current console's reading where the editions differ.
#include "InterpreterRules.h"

#include "BlockDecoder.h"
#include "MachineInterface.h"
#include "RunMDI.h"

int InterpreterRules::ToolCount() const { return kToolCount; }

void InterpreterRules::ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine, const std::string& value) const {
    decoder::ActOnSpindleWord(mdi, machine, value);
}

void InterpreterRules::EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) const {
    decoder::EndCannedCycle(mdi, machine);
}

// Variable #0 reads the machine's general parameter Current_tool, converted to double.
double InterpreterRules::ToolInSpindle(const MachineInterface& machine) const {
    return machine.Parameters().GeneralParams.Current_tool;
}

void InterpreterRules::ToolChange(TVRunMDI& mdi) const { mdi.ToolChange(); }

const InterpreterRules& CurrentInterpreterRules() {
    // One instance, built on the first call and shared by every caller that has no rules of its
    // own.
    static const InterpreterRules rules;
    return rules;
}

// Rules handed to the window win; without them (rules_ null) the window reads as the current
// console does.
const InterpreterRules& TVRunMDI::Rules() const { return rules_ ? *rules_ : CurrentInterpreterRules(); }
