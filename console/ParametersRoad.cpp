// The parameters road: the parameters window shown modally and, on OK, its
// values taken into the model, written to the parameter file and loaded into
// the axis chips; and the menu's switch of the I/O test window.
#include "ControlUnit.h"
#include "ParameterFileWrite.h"
#include "Vparameters.h"
#include "forms/Vtest.h"

void TControl_Unit::mParametersClick() {
    TVparameters& window = *Vparameters;
    window.Variables_to_Window();
    if (window.ShowModal() != ModalResult::OK) {
        // Texts typed and cancelled must not reach the model with a later
        // store of the offsets or a program save, which take these edits too.
        window.ParameterEditsFromModel(Params);
        return;
    }
    // The offsets window's edits in the units now in force, so that a unit
    // switch made in the window leaves the offsets in millimetres as they were.
    window.Variables_to_Offsets();
    // Into a copy first: a file that cannot be written leaves the model and
    // the file as they were.
    TParameters model = Params;
    window.Window_to_Variables(model);
    WriteConsoleParameterFile(*this, model);
    Params = model;
    BuildMovementMenu();
    const ResetWatch watch(*this);
    Delay(5);
    if (watch.ResetSince()) return;
    if (ProgramRunning) Edit1.SetText("Must not be Running Program");
    else InitControllers();
    Delay(5);
    if (watch.ResetSince()) return;
    ResetMachine();
}

void TControl_Unit::Test1Click() {
    if (Vtest->Visible()) Vtest->Hide();
    else Vtest->Show();
}
