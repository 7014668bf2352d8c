// The current console's ways where the editions differ.
#include "ConsoleEdition.h"

#include "ControlUnit.h"
#include "DialogService.h"
#include "InterpreterRules.h"
#include "NumberText.h"
#include "PreviewRules.h"

const InterpreterRules& ConsoleEdition::Interpreter() const { return CurrentInterpreterRules(); }

int ConsoleEdition::ToolCount() const { return Interpreter().ToolCount(); }

const PreviewRules& ConsoleEdition::Preview() const { return CurrentPreviewRules(); }

// The current console carries both items without any action: their keys
// still go no further.
void ConsoleEdition::AddToolClampItems(TMenuItem& commands, TControl_Unit&) const {
    commands.Add("Tool Unclamp", "Ctrl+U");
    commands.Add("Tool Clamp", "Ctrl+Alt+U").SetHint("Hold tool");
}

void ConsoleEdition::ShowLinkState(TControl_Unit& c, bool connected) const {
    c.Connect_Status.SetCaption(connected ? "Connected" : "Disconnected");
}

void ConsoleEdition::F1ButtonClick(TControl_Unit& c) const { c.SpindleStop(); }

void ConsoleEdition::SelectWorkOffset(TControl_Unit& c, int system) const { c.SelectWorkOffsetHere(system); }

void ConsoleEdition::AfterClamp(TControl_Unit& c) const { c.TrackClampedTool(); }

void ConsoleEdition::AfterUnclamp(TControl_Unit& c) const { c.TrackReleasedTool(); }

void ConsoleEdition::CloseMainWindow(TControl_Unit& c) const { c.WriteProgramNameAndWait(); }

void ConsoleEdition::ProgramFileFailed(const std::string& name, bool writing, std::exception_ptr) const {
    Dialogs().MessageDlg((writing ? "Error writing file: " : "Error reading file: ") + name, MsgType::Information,
                         mbOK);
}

// The probe controls lie on the panel; "n" or "Tn" names a tool; OK gives the
// keyboard back to the main window.
OffsetsEdition ConsoleEdition::OffsetsWindow() const {
    OffsetsEdition edition;
    edition.toolCount = ToolCount();
    return edition;
}

const ConsoleEdition& CurrentConsoleEdition() {
    static const ConsoleEdition edition;
    return edition;
}
