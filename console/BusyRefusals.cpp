// What the console refuses to start while something else drives the axes: a
// program that runs or stands held, the rack tool change, a console move
// that is waited for. Each refusal says why in the status line.
#include "ControlUnit.h"

bool TControl_Unit::RefuseWhileProgramRuns() {
    if (!Run.ProgramRunning()) return false;
    Edit1.SetText("Must not be Running Program");
    return true;
}

bool TControl_Unit::RefuseWhileMachineBusy() {
    if (RefuseWhileProgramRuns()) return true;
    if (Run.ToolChangeActive()) {
        Edit1.SetText("Must not be Changing Tool");
    } else if (Run.ConsoleMoveUnderWay()) {
        Edit1.SetText("Must not be Moving");
    } else {
        return false;
    }
    return true;
}
