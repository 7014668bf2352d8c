// The interpreter's part of the console's first activation, of its Reset,
// and of a run that a failed step ended. The console calls these in the
// order of its own steps and writes none of the interpreter's fields itself.
#include "RunMDI.h"

void TVRunMDI::SetFirstActivationValues() {
    TimedTool = 0;
    for (TEdit* word : {&Fcode, &Scode, &Tcode, &Rcode, &Qcode, &Icode, &Jcode, &Kcode, &Pcode, &Hcode})
        word->SetText("0");
}

void TVRunMDI::StopCycle() {
    CycleActive = false;
    CycleMoveWait = false;
}

void TVRunMDI::PlaceEndPointsAt(int axis, double mm) {
    BlockTarget[axis] = PathPoints[1][axis] = PathPoints[2][axis] = NextTarget[axis] = mm;
}

void TVRunMDI::StopPathStepping() {
    FollowActive = false;
    ArcActive = false;
}

void TVRunMDI::ResetModalState() { ::ResetModalState(Modal, FeederModal); }

void TVRunMDI::ResetWordRegisters() {
    for (TEdit* e : {&Hcode, &Hnext, &Dcode, &Dnext}) e->SetText("0");
    editMDI.Lines().Clear();
    ActiveLine.SetText("");
    NextLine.SetText("");
    Mcode.SetText("999");
    Kcode.SetText("0.5");
    DwellActive = false;
    CycleMoveWait = false;
    Search_Window_Check.SetChecked(false);
    SearchActive = false;
    FollowFactor = 1.0;
    ActiveH = 0;
    LastH = 0;
    ScanPos = 0;
}

void TVRunMDI::ShowAxisRegisters(int axis, const std::string& text) {
    for (TEdit* e : {AxisWord(axis), AxisLast(axis), AxisNext(axis)}) e->SetText(text);
}

void TVRunMDI::ResetCodeRegisters() {
    for (TEdit* e : {&Gcode, &Gnext, &Dcode, &Ncode}) e->SetText("0");
    Mcode.SetText("999");
}

bool TVRunMDI::TakeSearchRestart() {
    const bool restart = SearchRestart;
    SearchRestart = false;
    return restart;
}

void TVRunMDI::LeaveHomeDefinition() { Modal.motion = MotionMode::Rapid; }

void TVRunMDI::AbandonRun() {
    StopPathStepping();
    RestartActive = false;
}
