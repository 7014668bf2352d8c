#pragma once
// What the editions do their own way in the offsets window, as one value
// that the console sets from its edition when it composes the window. The
// defaults are the current console's.
#include <string>

#include "ParameterModel.h"

struct OffsetsEdition {
    // The tool names that the tool-length measuring takes: "1" or "T1", or
    // "T1" or "t1".
    enum class ToolNames { NumberOrT, UpperOrLowerT };

    // Tools with table entries, 1 to toolCount.
    int toolCount = kToolCount;
    ToolNames toolNames = ToolNames::NumberOrT;
    // "Use Sensor" shows and hides the probe panel with its controls; without
    // the panel the controls lie on the window and come and go one by one.
    bool probeControlsOnPanel = true;
    // OK gives the keyboard back to the main window after its store.
    bool okReturnsToMainWindow = true;
};

// `name` names `tool` (1 to toolCount), exactly: no blanks, no leading zero.
bool NamesTool(OffsetsEdition::ToolNames names, const std::string& name, int tool);
