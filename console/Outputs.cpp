// The output switches: spindle, coolant, output 6 and the relays. They only
// change the output byte; the next machine cycle sends it, so they are safe
// to call from inside a cycle (M codes, pendant keys) as well as from buttons.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "Frames.h"

namespace {

// Both interlocks are checked and each writes its message, so with the door
// open and the tool released the tool message is the one left.
void StartSpindle(TControl_Unit& c, uint8_t directionBit, const char* message) {
    if (c.Pendant.DoorOpen()) c.Edit1.SetText("Door Open, SPL ON forbiden");
    if (c.Tool.Unclamped()) c.Edit1.SetText("Tool Unclamped, SPL ON forbiden");
    if (c.Pendant.DoorOpen() || c.Tool.Unclamped()) return;
    // Both direction bits go off and the new one on within this call: the
    // controller never sees a frame with the spindle between directions.
    c.SpindleStop();
    c.Outputs.SwitchOn(directionBit);
    c.Edit1.SetText(message);
    c.Outputs.NoteSpindleOn();
    c.Edition.ShowSpindleState(c, directionBit == OutputBit::SpindleForward ? "Spindle FWD" : "Spindle REV");
}

}  // namespace

void TControl_Unit::SpindleForward() { StartSpindle(*this, OutputBit::SpindleForward, "Spindle FORDWARD"); }

void TControl_Unit::SpindleReverse() { StartSpindle(*this, OutputBit::SpindleReverse, "Spindle REVERSE"); }

void TControl_Unit::SpindleStop() {
    Outputs.SwitchOff(OutputBit::SpindleForward | OutputBit::SpindleReverse);
    Edit1.SetText("Spindle STOP......");
    Outputs.NoteSpindleOff();
    Edition.ShowSpindleState(*this, "Spindle STOP");
}

void TControl_Unit::CoolantOn() {
    Outputs.SwitchOn(OutputBit::Coolant);
    Edit1.SetText("Coolant ON");
    Edition.ShowCoolantState(*this, true);
}

void TControl_Unit::CoolantOff() {
    Outputs.SwitchOff(OutputBit::Coolant);
    Edition.ShowCoolantState(*this, false);
}

void TControl_Unit::Output6On() { Outputs.SwitchOn(OutputBit::ToolUnclamp); }

void TControl_Unit::Output6Off() { Outputs.SwitchOff(OutputBit::ToolUnclamp); }

void TControl_Unit::Relay7On() {
    Outputs.SwitchOn(OutputBit::Relay7);
    Edit1.SetText("Relay 7 ON");
}

void TControl_Unit::Relay7Off() {
    Outputs.SwitchOff(OutputBit::Relay7);
    Edit1.SetText("Relay 7 OFF");
}

void TControl_Unit::Relay8On() {
    Outputs.SwitchOn(OutputBit::Relay8);
    Edit1.SetText("Relay 8 ON");
}

void TControl_Unit::Relay8Off() {
    Outputs.SwitchOff(OutputBit::Relay8);
    Edit1.SetText("Relay 8 OFF");
}

// Stops every present axis at once, from the machine cycle. The axes are
// then told to stay where they stand: a target written earlier in this
// cycle (the next point of a followed line) must not set them going again.
void TControl_Unit::HoldAxes() {
    Link.EnterDirectMode();
    Handwheel.OweRefresh();
    Run.HoldBegins();
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present) continue;
        Link.SendCommand(AxisCommandPort(n), AxisCommand::LoadTrajectory);
        Link.SendDataWord(AxisDataPort(n), TrajectoryWord::Hold);
        Link.SendCommand(AxisCommandPort(n), AxisCommand::StartMotion);
        Axes[n].Target = Axes[n].Position;
    }
    Run.HoldAnswered();
    Link.LeaveDirectMode();
}
