// Storing the offsets window: every table edit normalised, the windows taken
// into the model, the parameter file written, the ticked work system applied
// and, when no program runs, the console's Reset. The whole store happens
// inside one direct-mode bracket, closed on every exit.
#include "ControlUnit.h"
#include "DirectMode.h"
#include "Offsets.h"
#include "OffsetExpression.h"
#include "ParameterFile.h"
#include "VDigitize.h"
#include "forms/Vparameters.h"

void TOffsets::StoreOffsets() {
    InDirectMode(Control_Unit->Link, [this] { StoreInsideDirectMode(); });
}

void TOffsets::StoreInsideDirectMode() {
    TControl_Unit& c = *Control_Unit;
    NormaliseStoredEdits();
    // The values go into a copy first: a text that is not a number, or a file
    // that cannot be written, leaves the model, the file and the active
    // offset as they were.
    TParameters model = c.Params;
    Vparameters->Window_to_Variables(c, model);
    Write_Parameter_File(model, VDigitize->Settings, c.ParameterFileName, c.Edition.ParameterFile());
    c.Params = model;
    c.ReselectWorkOffset();
    // Inside a run (M25, M98, G92) the program goes on: no Reset.
    if (!c.ProgramRunning) c.ResetMachine();
    // A hidden window cannot take the focus; its store is done all the same.
    BitBtn1.SetFocus();
}

// Each edit in turn; a bad one stops here, the ones before it already show
// their normalised text.
void TOffsets::NormaliseStoredEdits() {
    for (int i = 0; i < kNormalisedEdits; ++i) {
        TEdit& edit = *bindings_[static_cast<size_t>(i)].edit;
        edit.SetText(EvaluateOffsetText(edit.Text()));
    }
}

void TOffsets::BitBtn1Click() {
    StoreOffsets();
    Control_Unit->Edition.AfterOffsetsOK(*Control_Unit);
}
