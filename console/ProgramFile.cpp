// Loading the part program named in the parameters at start-up. Opening,
// saving and the file menu come with the program run.
#include "ControlUnit.h"
#include "DialogService.h"

void TControl_Unit::LoadProgram(const std::string& name) {
    std::string& programName = Params.GeneralParams.Program_Name;
    if (name.empty() && programName.empty()) return;
    try {
        if (!name.empty()) programName = name;
        SetCaption(programName);
        Program_list.Lines().LoadFromFile(programName);
    } catch (const std::exception&) {
        Dialogs().MessageDlg("Error reading file: " + programName, MsgType::Information, mbOK);
    }
}
