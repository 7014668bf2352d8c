#pragma once
// What the tool-path views read from the machine and ask of the console.
#include <string>

class ToolPathMachine {
public:
    virtual ~ToolPathMachine() = default;
    // The work position of X, Y and Z in program units: each axis's position
    // in steps divided by its N_Pulses_unit x Convert.
    virtual void WorkPosition(double& x, double& y, double& z) const = 0;
    virtual bool ProgramRunning() const = 0;
    // A machine cycle is on the stack (a handler runs nested inside it).
    virtual bool MachineCycleUnderWay() const = 0;
    // The loaded part program, line by line; "" past its end.
    virtual int ProgramLineCount() const = 0;
    virtual std::string ProgramLine(int index) const = 0;
    // The console's timed wait: window messages go on meanwhile.
    virtual void Delay(double ms) = 0;
};
