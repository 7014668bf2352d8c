#pragma once
// The console as the parameters window's and the per-axis dialog's
// services: the main window's model, positions and tool label, and the
// offsets window's tables.
#include "ParametersWindowServices.h"

class TControl_Unit;

class ConsoleParametersServices : public ParametersWindowServices {
public:
    explicit ConsoleParametersServices(TControl_Unit& console) : c_(console) {}

    TParameters& Model() override;
    int32_t MachinePosition(int axis) const override;
    std::string ToolInSpindleText() const override;
    void ShowToolInSpindle(const std::string& tool) override;
    void TakeOffsetsTables(TParameters& model) override;
    void ShowOffsetsTables(TParameters& model) override;

private:
    TControl_Unit& c_;
};
