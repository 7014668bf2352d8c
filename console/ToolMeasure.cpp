// The spindle panel's tool-length measuring: the box that enables "Measure",
// and "Measure", which takes the length of the tool in the spindle from
// where Z stands (with "Auto", after a touch on the tool sensor) in the
// tool-measure system G58, stores it, selects the work system that was
// active again and takes Z up to machine zero. A soft limit that ends the
// touch or the lift is named in the status line.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "DialogService.h"
#include "NumberText.h"
#include "Offsets.h"
#include "PositioningMoves.h"

namespace {

constexpr int kNoSystem = -1;
constexpr int kG58 = 4;
constexpr const char kWhat[] = "tool measuring";

// The last ticked of G54..G58.
int ActiveWorkSystem() {
    int active = kNoSystem;
    for (int system = 0; system < kWorkSystemCount; ++system) {
        if (Offsets->WorkSystemBox(system)->Checked()) active = system;
    }
    return active;
}

// Selects the noted work system again however the measuring ends; with none
// noted G58 stays.
class WorkSystemRestored {
public:
    WorkSystemRestored(TControl_Unit& c, int system) : c_(c), system_(system) {}
    ~WorkSystemRestored() {
        if (system_ == kNoSystem) return;
        try {
            c_.SelectWorkOffset(system_);
        } catch (...) {
            // The measuring's own error is the one reported.
        }
    }
    WorkSystemRestored(const WorkSystemRestored&) = delete;
    WorkSystemRestored& operator=(const WorkSystemRestored&) = delete;

private:
    TControl_Unit& c_;
    int system_;
};

}  // namespace

void TControl_Unit::Measure_enableClick() {
    if (Measure_tool_length.Enabled()) {
        Measure_tool_length.SetEnabled(false);
        AutoToolMeasure.SetChecked(false);
        AutoToolMeasure.Hide();
    } else {
        Measure_tool_length.SetEnabled(true);
        if (!Sensor.Checked()) AutoToolMeasure.Show();
    }
}

// Refused while a program runs or is held, during a rack tool change and
// while another console move is waited for: their moves and this one's would
// drive the same axes, and a length taken by hand from a moving Z is wrong.
void TControl_Unit::Measure_tool_lengthClick() {
    if (RefuseWhileMachineBusy()) return;
    Run.ClearResetRunning();
    if (AutoToolMeasure.Checked()) {
        // The box follows the probe input only on keyboard ticks: the input
        // itself counts too.
        if (Sensor.Checked() || (Session.InputB() & InputBBit::Probe) != 0) {
            Dialogs().MessageDlg("Error! Make sure Sensor is Connected", MsgType::Error, mbOK);
            return;
        }
        // A touch cut short by a Reset, a HOLD or a soft limit, refused, or
        // that found no sensor measures and stores nothing, and moves nothing
        // more.
        const SoftLimitWatch softLimits(*this);
        if (!Offsets->SensorNegativeZ()) {
            softLimits.ShowStop(*this, kWhat);
            return;
        }
    }
    {
        const WorkSystemRestored restored(*this, ActiveWorkSystem());
        SelectWorkOffset(kG58);
        Offsets->AxisName.SetText(IntToStr(Params.GeneralParams.Current_tool));
        Offsets->MeasureToolLength();
    }
    SetFocus();
    if (Run.ResetRunning()) return;
    PositioningMoves(*this, kWhat).ToMachine({}, {}, 0);
}
