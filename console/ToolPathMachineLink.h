#pragma once
// The tool-path views' road to the console: work positions, the run flag,
// the machine cycle, the loaded program and the timed wait.
#include "ToolPathMachine.h"

class TControl_Unit;

class ToolPathMachineLink : public ToolPathMachine {
public:
    explicit ToolPathMachineLink(TControl_Unit& console) : console_(console) {}

    void WorkPosition(double& x, double& y, double& z) const override;
    bool ProgramRunning() const override;
    bool MachineCycleUnderWay() const override;
    int ProgramLineCount() const override;
    std::string ProgramLine(int index) const override;
    void Delay(double ms) override;

private:
    TControl_Unit& console_;
};
