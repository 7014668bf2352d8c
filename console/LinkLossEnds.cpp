// A link fault that disconnected the machine ends every sequence where it
// stands: homing, probing, digitizing, the rack tool change, tool measuring
// and the program. Their waits and steps watch the Reset counter, which
// counts the fault too, so none of them sends another target or switches
// another output when the answers come back. Each axis is left standing
// where it was last seen: the targets the sequences had set are dropped.
#include "ControlUnit.h"
#include "VDigitize.h"

void TControl_Unit::EndSequencesAtLinkLoss() {
    Run.SequencesCutOff();
    Home_Act.SetChecked(false);
    Run.Change(RunEvent::ToolChangeEnds);
    Run.Change(RunEvent::ProgramEnds);
    Run.Change(RunEvent::MoveStops);
    Run.Change(RunEvent::PositioningEnds);
    Run.Change(RunEvent::ProbingEnds);
    Touch.NoteTouched(true);
    VDigitize->ContourRunning = false;
    VDigitize->SurfaceRunning = false;
    VDigitize->MultipleRunning = false;
    Jog.WithdrawHomeDefinitions();
    for (TAxisState& axis : Axes) {
        if (axis.Present) axis.Target = axis.Position;
    }
}
