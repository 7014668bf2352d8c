// Starting, resuming and holding the part program, and the program's two
// jobs in the machine cycle: the interpreter's progress hook and feeding
// program lines into its block queue. The stop frames of a hold (HoldAxes)
// are sent by the machine cycle's hold job; RUN then resumes the held block
// from where the axes stand.
#include "BlockQueue.h"
#include "ControlUnit.h"
#include "ProgramStepGuard.h"
#include "RunMDI.h"
#include "VGraphicsXYZ.h"

void TControl_Unit::WireProgramRunControls() {
    Run_button.OnClick = [this](TComponent&) { RunProgram(); };
    Button14.OnClick = [this](TComponent&) { Button14Click(); };
    OnClose = [this](TComponent&, TCloseAction&) { FormClose(); };
}

void TControl_Unit::RunProgram() {
    if (!Session.Connected() || Pendant.DoorOpen()) {
        Edit1.SetText(Pendant.DoorOpen() ? "Door Open, RUN Prog forbiden" : "Control DISCONECTED");
        return;
    }
    // Cleared first, so that the first block of a resumed single step can
    // start from the NextBlock below.
    VRunMDI->SingleStepPause = false;
    const bool resuming = Run.ProgramRunning();
    if (!Run.ProgramRunning()) {
        // The Reset runs nested loops: the pendant or the menu may enter here
        // again meanwhile, which only repeats the same start.
        ResetMachine();
        // Refused while a console sequence that a Reset nested in this one's
        // waits began still runs: its moves and the program's would drive
        // the same axes.
        if (!Run.Change(RunEvent::ProgramStarts)) return;
        // The run starts from where the axes stand: a RUN after a HOLD that
        // came before the first block must find no end point of an earlier run.
        for (TAxisState& axis : Axes) axis.EndTarget = axis.Target;
        if (Show_prog_Check.Checked()) VRunMDI->Show();
        Label11.SetCaption("To GO");
        if (VGraphicsXYZ) VGraphicsXYZ->TraceTheRun();
        Run.SetProgramLineCount(Program_list.Lines().Count());
    }
    if (!Run.MoveActive()) {
        Timer_Update.SetInterval(Edition.RunUpdateMs());
        const ResetWatch watch(*this);
        // A hold asked for before this RUN may still be carried out during
        // the wait; any other hold meanwhile keeps the axes where they stand.
        const uint64_t holdsExpected = Run.HoldCount() + (Run.HoldAsked() ? 1 : 0);
        Delay(100);
        if (watch.ResetSince()) return;  // the operator's Reset ended the run meanwhile
        // A HOLD, or an error that ended the run, keeps the axes where they stand.
        if (Run.HoldCount() != holdsExpected || Run.HoldAsked() || !Run.ProgramRunning()) return;
        // The block about to start takes from the lines queued behind it
        // whether it hands over before its end point (not into a rapid or a
        // reversal) and its corner: they must all be there, however few
        // machine cycles the wait above ran on a busy machine.
        FillBlockQueue();
        if (!Run.ProgramRunning()) return;  // a line that does not convert ended the run
        Run.Change(RunEvent::MoveGoes);
        if (resuming) VRunMDI->ResumeBlock();
        else if (Run.ProgramLine() == 0) VRunMDI->NextBlock();
    }
}

void TControl_Unit::Button14Click() {
    Run.AskHold();
    Delay(100);
}

// Job 3 of the machine cycle.
void TControl_Unit::MotionProgress() {
    RunProgramStepGuarded(*this, [] { VRunMDI->MotionProgress(); });
}

bool TControl_Unit::FeedBlockQueue() {
    if (Run.ProgramLine() > Run.ProgramLineCount()) return false;
    if (VRunMDI->editMDI.Lines().Count() >= kQueueLinesAhead) return false;
    // A line that does not convert ends the run with one message; left
    // running, every cycle would feed it again and repeat the error.
    bool fed = false;
    RunProgramStepGuarded(*this, [&fed] {
        VRunMDI->FetchProgramLine();
        fed = true;
    });
    if (fed) Run.SetProgramLine(Run.ProgramLine() + 1);
    return fed;
}

void TControl_Unit::FillBlockQueue() {
    while (Run.ProgramRunning() && FeedBlockQueue()) {
    }
}
