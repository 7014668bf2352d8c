#pragma once
// Program variables: '#' and a number. Most of them are the offsets window's
// edits, read as the text they hold now and written as text, so that an
// assignment takes effect only when the offsets are stored (M25); a few read
// the machine: the tool in the spindle, positions and the last probe latch.
#include <cstdint>
#include <optional>
#include <string>

#include "MachineInterface.h"

// Where variable `number` takes its value from.
enum class VariableSource { None, CurrentTool, Edit, WorkPosition, MachinePosition, TouchPoint };
struct VariableRow {
    VariableSource source = VariableSource::None;
    OffsetsTable table = OffsetsTable::Variables;  // of an edit
    int entry = 0;                                 // of the table, or the axis
};
// The row of the variable table; numbers without a row (the gaps 35, 40,
// ..., 70, negative ones and those above 74) have the source None: they read
// 0 and take no assignment.
VariableRow VariableOf(int32_t number);

// The parts of an assignment block "#n=value" or "#n=#m", read from the '#'
// at the 1-based position `hashPos`. A variable number that is not written
// as digits raises the integer conversion error; the value is not converted.
struct AssignmentWords {
    int32_t number = 0;
    char op = '\0';                       // only '=' assigns
    std::optional<int32_t> fromVariable;  // "#m" after the operator
    std::string valueText;                // else the value characters after it
};
AssignmentWords ReadAssignmentWords(const std::string& line, int hashPos);

// The number an offsets-window edit holds, as a program reads it. An empty
// edit counts as 0, as the window's store takes it; any other text that is
// not a number raises the conversion error.
double OffsetsEditValue(const OffsetsAndTools& machine, OffsetsTable table, int entry);
