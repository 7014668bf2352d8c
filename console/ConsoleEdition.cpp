// The current console's ways where the editions differ.
#include "ConsoleEdition.h"

#include "ControlUnit.h"
#include "DialogService.h"
#include "InterpreterRules.h"
#include "NumberText.h"
#include "Offsets.h"
#include "PreviewRules.h"
#include "SerialDevice.h"
#include "forms/Vparameters.h"

namespace {

constexpr int kHighestDetectedPort = 15;

}  // namespace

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

// Once, before the console opens its own port; a port taken later, or held
// by another program now, is not offered until the next start.
void ConsoleEdition::ListComPorts(TVparameters& w) const {
    for (int n = 1; n <= kHighestDetectedPort; ++n) {
        if (ComPortAvailable(n)) w.ComPort.AddItem(IntToStr(n));
    }
    w.ComPort.AddItem("None");
}

void ConsoleEdition::ShowComPort(TVparameters& w, int32_t port) const {
    w.ComPort.SetText(port == 0 ? "None" : IntToStr(port));
}

int32_t ConsoleEdition::TakenComPort(const TVparameters& w) const {
    const std::string& text = w.ComPort.Text();
    return text == "None" ? 0 : StrToIntZero(text);
}

// The probe controls lie on the panel, which shows and hides them together.
void ConsoleEdition::ShowProbeControls(TOffsets& o, bool shown) const {
    if (shown) {
        o.Panel3.Show();
        o.ShowProbeControls();
    } else {
        o.Panel3.Hide();
    }
}

// "n" or "Tn", exactly: no blanks, no leading zero, upper-case T.
bool ConsoleEdition::NamesTool(const std::string& name, int tool) const {
    const std::string number = std::to_string(tool);
    return name == number || name == "T" + number;
}

// The keyboard goes back to the main window.
void ConsoleEdition::AfterOffsetsOK(TControl_Unit& c) const { c.SetFocus(); }

const ConsoleEdition& CurrentConsoleEdition() {
    static const ConsoleEdition edition;
    return edition;
}
