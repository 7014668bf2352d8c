#pragma once
// Program variables: '#' and a number. Most of them are the offsets window's
// edits, read as the text they hold now and written as text, so that an
// assignment takes effect only when the offsets are stored (M25); a few read
// the machine: the tool in the spindle, positions and the last probe latch.
#include "MachineInterface.h"

// The number an offsets-window edit holds, as a program reads it. An empty
// edit counts as 0, as the window's store takes it; any other text that is
// not a number raises the conversion error.
double OffsetsEditValue(const MachineInterface& machine, OffsetsTable table, int entry);
