// The tool clamp: clamping and releasing the tool with their waits, the tool
// in the spindle, and the "Unclamp" button that releases only while held.
// The clamp switches output 6 off before its wait, the release waits before
// switching it on. A Reset during a wait ends the sequence: the Reset clamps
// the tool itself, and nothing is switched after it.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "DialogService.h"
#include "NumberText.h"
#include "ParameterFile.h"
#include "RunMDI.h"

namespace {

constexpr double kClampWaitMs = 700;
constexpr double kReleaseWaitMs = 500;

}  // namespace

void TControl_Unit::ClampTool() {
    if (Outputs.SpindleOn()) return;
    const ResetWatch watch(*this);
    SpindleStop();
    Outputs.SwitchOff(OutputBit::ToolUnclamp);
    Delay(kClampWaitMs);
    if (watch.ResetSince()) return;
    Tool.NoteClamped();
    Edit1.SetText("Tool Clamped");
    Unclamp.SetCaption("Unclamp");
    Edition.AfterClamp(*this);
}

// The current console tracks the tool in the spindle: a clamp outside a
// program reminds the operator to set it, inside one takes the program's T.
void TControl_Unit::TrackClampedTool() {
    if (!Run.ProgramRunning() && !Run.ToolChangeActive() && Params.GeneralParams.Current_tool == 0 &&
        !Run.ResetRunning())
        Dialogs().MessageDlg("If a new tool was installed, please update the tool number using the SET button",
                             MsgType::Information, mbOK);
    if (Run.ProgramRunning()) {
        // The tool the program called. A T word that is no integer raises
        // the conversion error here, after the output has been switched.
        const std::string word = VRunMDI->Tcode.Text();
        Params.GeneralParams.Current_tool = StrToInt(word);
        Current_tool.SetCaption(word);
        WriteParameterKey(Files.ParameterFileName(), "Current_tool", Params.GeneralParams.Current_tool);
    }
}

void TControl_Unit::UnclampTool() {
    if (Outputs.SpindleOn()) return;
    const ResetWatch watch(*this);
    SpindleStop();
    Delay(kReleaseWaitMs);
    // The spindle may have been started again during the wait: a turning
    // spindle never lets its tool go.
    if (watch.ResetSince() || Outputs.SpindleOn()) return;
    Outputs.SwitchOn(OutputBit::ToolUnclamp);
    Tool.NoteUnclamped();
    Edit1.SetText("Tool UnClamped");
    Unclamp.SetCaption("Clamp");
    Edition.AfterUnclamp(*this);
}

void TControl_Unit::TrackReleasedTool() {
    Params.GeneralParams.Current_tool = 0;
    Current_tool.SetCaption("0");
    WriteParameterKey(Files.ParameterFileName(), "Current_tool", 0);
}

// A released tool is clamped at once; a clamped one is released only after
// the button was held for the timer's interval.
void TControl_Unit::UnclampMouseDown() {
    if (Run.ProgramRunning() && !Edition.UnclampButtonWhileRunning()) return;
    if (Tool.Unclamped()) {
        ClampTool();
    } else {
        Tool_Release_Timer.SetEnabled(true);
    }
    Edit1.SetText("2 seconds to release tool");
}

// Stopped on every release and whenever the pointer leaves the button, also
// while a program runs: a release that the button never saw must not leave
// the timer releasing the tool every two seconds.
void TControl_Unit::UnclampMouseUp() { Tool_Release_Timer.SetEnabled(false); }

void TControl_Unit::UnclampMouseLeave() { Tool_Release_Timer.SetEnabled(false); }

// Not stopped here: while the button stays down the release repeats.
void TControl_Unit::Tool_Release_TimerTimer() { UnclampTool(); }
