// The axis power check: an axis that has reported a position error for more
// than 100 consecutive machine cycles while connected has lost its drive
// power (or is blocked), and the machine is disconnected.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "NumberText.h"

namespace {

constexpr int32_t kErrorCyclesAllowed = 100;

// Clears the request however the check ends.
class PendingCleared {
public:
    explicit PendingCleared(PendantState& pendant) : pendant_(pendant) {}
    ~PendingCleared() { pendant_.PowerChecked(); }
    PendingCleared(const PendingCleared&) = delete;
    PendingCleared& operator=(const PendingCleared&) = delete;

private:
    PendantState& pendant_;
};

}  // namespace

// The disconnect clears Connected, so at most one axis is reported.
void TControl_Unit::CheckAxisPower() {
    const PendingCleared cleared(Pendant);
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present || !Session.Connected() || !(Session.AxisStatus(n) & AxisStatusBit::PositionError) ||
            Session.PositionErrorCycles(n) <= kErrorCyclesAllowed)
            continue;
        DisconnectMachine();
        Run.Change(RunEvent::ProgramEnds);
        Run.Change(RunEvent::MoveStops);
        ResetMachine();
        Edit1.SetText("Error axis " + IntToStr(n) + ", Power Disconnected");
        ShowList.Lines().Add("Error axis " + IntToStr(n) + ", Pwr Discon");
    }
}
