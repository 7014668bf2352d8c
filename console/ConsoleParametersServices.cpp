/*
 * Forwards the parameters windows' service calls to the console. The model and machine positions
 * come from TControl_Unit's fields, the tool text from the Current_tool caption, and the tables
 * from the Offsets window.
 */
#include "ConsoleParametersServices.h"

#include "ControlUnit.h"
#include "Offsets.h"

TParameters& ConsoleParametersServices::Model() { return c_.Params; }
int32_t ConsoleParametersServices::MachinePosition(int axis) const { return c_.Axes[axis].MachinePosition; }
std::string ConsoleParametersServices::ToolInSpindleText() const { return c_.Current_tool.Caption(); }

// Writes both the next_tool edit and the Current_tool caption, so ToolInSpindleText reads back the
// tool just shown.
void ConsoleParametersServices::ShowToolInSpindle(const std::string& tool) {
    c_.next_tool.SetText(tool);
    c_.Current_tool.SetCaption(tool);
}

void ConsoleParametersServices::TakeOffsetsTables(TParameters& model) { Offsets->TakeTablesInto(model); }
void ConsoleParametersServices::ShowOffsetsTables(TParameters& model) { Offsets->FillTablesFrom(model); }
