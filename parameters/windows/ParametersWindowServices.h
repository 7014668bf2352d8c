#pragma once
// What the parameters window and the per-axis dialog need of the program
// that composes them: the machine's model they show and change, the
// machines's position for the tool rack, the tool in the spindle that the
// main window shows, and the offsets window's tables, which the transfers
// carry too. The console implements it and hands it to both windows when it
// creates them.
#include <cstdint>
#include <string>

#include "ParameterModel.h"

class ParametersWindowServices {
public:
    virtual ~ParametersWindowServices() = default;

    // The machine's model: the per-axis dialog's OK and the unit switch
    // change it at once.
    virtual TParameters& Model() = 0;
    // An axis's position from machine zero, in steps.
    virtual int32_t MachinePosition(int axis) const = 0;
    // The tool in the spindle as the main window shows it, and shown there
    // as the tool in the spindle and the next tool.
    virtual std::string ToolInSpindleText() const = 0;
    virtual void ShowToolInSpindle(const std::string& tool) = 0;
    // The offsets window's tables and probe settings into `model` (each
    // times the Convert of its axis in `model`), and from it, in program
    // units. A table edit that is no number stops the taking there with the
    // conversion error.
    virtual void TakeOffsetsTables(TParameters& model) = 0;
    virtual void ShowOffsetsTables(TParameters& model) = 0;
};
