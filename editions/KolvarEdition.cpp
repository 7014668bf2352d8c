#include "KolvarEdition.h"

#include "ControlUnit.h"
#include "KolvarInterpreterRules.h"
#include "KolvarParameterFile.h"
#include "KolvarPreviewRules.h"
#include "ParameterFile.h"
#include "ProgramStepGuard.h"
#include "RunMDI.h"

namespace {

constexpr double kCloseWaitMs = 50;

}  // namespace

const ParameterFileLayout& KolvarEdition::ParameterFile() const { return KolvarParameterFileLayout(); }

const InterpreterRules& KolvarEdition::Interpreter() const {
    static const KolvarInterpreterRules rules;
    return rules;
}

const PreviewRules& KolvarEdition::Preview() const {
    static const KolvarPreviewRules rules;
    return rules;
}

// Both act at once, also while a program runs; only a turning spindle
// blocks them (ClampTool and UnclampTool refuse then).
void KolvarEdition::AddToolClampItems(TMenuItem& commands, TControl_Unit& c) const {
    commands.Add("Tool Unclamp", "Ctrl+U", [&c](TComponent&) { c.UnclampTool(); });
    commands.Add("Tool Clamp", "Ctrl+Alt+U", [&c](TComponent&) { c.ClampTool(); }).SetHint("Hold tool");
}

void KolvarEdition::ShowLinkState(TControl_Unit& c, bool connected) const {
    c.Views.SetLinkLabelColors(connected ? clGreen : clBlack, connected ? clBlack : clRed);
}

// Every axis's jog buttons carry its jog keys; a present axis shows its
// legends, "-" on the plus side where the keys run against the axis.
void KolvarEdition::ShowJogLegends(TControl_Unit& c) const {
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = c.Params.Axis[n];
        c.JogButton(n, true)->SetCaption(p.Key_Dir_Pos);
        c.JogButton(n, false)->SetCaption(p.Key_Dir_Neg);
        if (!c.Axes[n].Present) continue;
        const bool swapped = p.Key_dir < 1;
        c.JogLegend(n, true)->SetCaption(p.Letter_Ident + (swapped ? "-" : "+"));
        c.JogLegend(n, false)->SetCaption(p.Letter_Ident + (swapped ? "+" : "-"));
        c.JogLegend(n, true)->Show();
        c.JogLegend(n, false)->Show();
    }
}

void KolvarEdition::ShowCoolantState(TControl_Unit& c, bool on) const {
    c.CoolantLabel.SetCaption(on ? "COOLANT ON" : "COOLANT OFF");
}

void KolvarEdition::ShowSpindleState(TControl_Unit& c, const char* state) const { c.SpindleLabel.SetCaption(state); }

void KolvarEdition::F1ButtonClick(TControl_Unit& c) const { c.ResetMachine(); }

// A step of an override takes effect on the move under way: its speeds are
// set up again from where the axes stand. The block's M codes and dwells are
// not run again. The cutting feed leaves a canned cycle's sub-moves alone.
void KolvarEdition::AfterOverrideStep(TControl_Unit& c, bool rapid) const {
    if (!c.Run.MoveActive() || !c.Run.ProgramRunning()) return;
    if (!rapid && VRunMDI->CycleActive) return;
    RunProgramStepGuarded(c, [] { VRunMDI->ResumeBlock(); });
}

// The program name always (the file is created when missing), then the
// outputs off and the motors off, then a short wait.
void KolvarEdition::CloseMainWindow(TControl_Unit& c) const {
    WriteParameterKey(c.Files.ParameterFileName(), "Program_Name", c.Params.GeneralParams.Program_Name);
    c.DisconnectMachine();
    c.Delay(kCloseWaitMs);
}

// No message of its own: the error itself reaches the error boundary. The
// file was written all or nothing, so a failed save has left the old one.
void KolvarEdition::ProgramFileFailed(const std::string&, bool, std::exception_ptr failure) const {
    std::rethrow_exception(failure);
}

const KolvarEdition& TheKolvarEdition() {
    static const KolvarEdition edition;
    return edition;
}
