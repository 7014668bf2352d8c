/*
 * Passes the given model, the digitizer window's settings, the console's file name and its
 * edition's layout to the parameter-file writer.
 */
#include "ParameterFileWrite.h"

#include "ControlUnit.h"
#include "ParameterFile.h"
#include "VDigitize.h"

void WriteConsoleParameterFile(const TControl_Unit& c, const TParameters& model) {
    Write_Parameter_File(model, VDigitize->Settings, c.ParameterFileName, c.Edition.ParameterFile());
}
