// The output operations that Reset and Disconnect use to put the machine to
// rest. They only change the output byte; the next machine cycle sends it.
#include "ControlUnit.h"
#include "DialogService.h"
#include "Frames.h"

namespace {
constexpr uint8_t kCoolant = 0x04;
constexpr uint8_t kSpindleForward = 0x08;
constexpr uint8_t kSpindleReverse = 0x10;
constexpr uint8_t kToolUnclamp = 0x20;  // output 6
constexpr uint8_t kRelay7 = 0x40;
constexpr uint8_t kRelay8 = 0x80;
constexpr uint16_t kStopSmoothlyWord = 1020;
}  // namespace

void TControl_Unit::SpindleStop() {
    Outputs &= static_cast<uint8_t>(~(kSpindleForward | kSpindleReverse));
    Edit1.SetText("Spindle STOP......");
    SpindleOn = false;
}

void TControl_Unit::CoolantOff() { Outputs &= static_cast<uint8_t>(~kCoolant); }

void TControl_Unit::Output6Off() { Outputs &= static_cast<uint8_t>(~kToolUnclamp); }

void TControl_Unit::Relay7Off() {
    Outputs &= static_cast<uint8_t>(~kRelay7);
    Edit1.SetText("Relay 7 OFF");
}

void TControl_Unit::Relay8Off() {
    Outputs &= static_cast<uint8_t>(~kRelay8);
    Edit1.SetText("Relay 8 OFF");
}

void TControl_Unit::ClampTool() {
    if (SpindleOn) return;
    SpindleStop();
    Outputs &= static_cast<uint8_t>(~kToolUnclamp);
    Delay(700);
    ToolUnclamped = false;
    Edit1.SetText("Tool Clamped");
    Unclamp.SetCaption("Unclamp");
    if (!ProgramRunning && !ToolChangeActive && Params.GeneralParams.Current_tool == 0 && !ResetRunning)
        Dialogs().MessageDlg("If a new tool was installed, please update the tool number using the SET button",
                             MsgType::Information, mbOK);
    // While a program runs the tool in the spindle is taken from the T word;
    // that comes with the program run.
}

// Stops every present axis at once, from the machine cycle.
void TControl_Unit::HoldAxes() {
    Link.EnterDirectMode();
    WheelDisplayPending = true;
    MoveActive = false;
    for (int n = 0; n < 4; ++n) {
        if (!Axes[n].Present) continue;
        Link.SendCommand(AxisCommandPort(n), AxisCommand::LoadTrajectory);
        Link.SendDataWord(AxisDataPort(n), kStopSmoothlyWord);
        Link.SendCommand(AxisCommandPort(n), AxisCommand::StartMotion);
    }
    HoldRequest = false;
    Link.LeaveDirectMode();
}
