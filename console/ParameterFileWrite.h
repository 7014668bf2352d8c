#pragma once
// The parameter file written whole: the machine's model and the digitizer's
// settings, under the console's file name, in its edition's layout. A file
// that cannot be written raises its error and stays as it was.
#include "ParameterModel.h"

class TControl_Unit;

void WriteConsoleParameterFile(const TControl_Unit& console, const TParameters& model);
