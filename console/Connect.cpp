// Connecting and disconnecting, and the axis-chip sequences: initialisation,
// error limits, hard reset, motors off, define home. Every chip sequence goes
// out as frames inside a direct-mode bracket.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "Frames.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int32_t kFirstIntegrationLimit = 0;
constexpr int32_t kIntegrationLimit = 200;

// Error limit in thousandths of a millimetre, as encoder steps.
int32_t ErrorLimitSteps(int32_t thousandths, double pulsesPerMm) {
    return Wrap32(RoundHalfEven(thousandths * 0.001L * pulsesPerMm));
}

}  // namespace

void TControl_Unit::ConnectMachine() {
    if (!OpenLinkPort()) return;
    if (!(Session.InputB() & InputBBit::MachineReady)) {
        Edit1.SetText("External machine error, input 06 (no connection)");
        ShowList.Lines().Add("External error, input 06");
        return;
    }
    ResetMachine();
    const ResetWatch watch(*this);
    // A silent controller would make every chip frame wait out its reply.
    if (!ControllerAnswers()) return RefuseConnection();
    Session.SetIntegrationLimit(kFirstIntegrationLimit);
    Delay(5);
    if (watch.ResetSince()) return;
    const bool firstLoadAnswered = InitControllers();
    Delay(5);
    if (watch.ResetSince()) return;
    // Servos are enabled only on chips that took their gains.
    if (!firstLoadAnswered) return RefuseConnection();
    Outputs.SwitchOn(OutputBit::ServoEnable);
    Edit1.SetText("CONNECTED");
    Delay(100);
    // From here the servos are on: a sequence cut short must not leave them
    // on in a console that does not count itself connected.
    if (watch.ResetSince()) return DisconnectMachine();
    Session.SetIntegrationLimit(kIntegrationLimit);
    const bool secondLoadAnswered = InitControllers();
    Delay(5);
    if (watch.ResetSince()) return DisconnectMachine();
    if (!secondLoadAnswered) return RefuseConnection();
    Edition.ShowLinkState(*this, true);
    Session.NoteConnected();
    Timer_between_lub.SetEnabled(true);
    Views.SetColors(clTeal, clGreen);
}

void TControl_Unit::RefuseConnection() {
    DisconnectMachine();
    Edit1.SetText("Controller did not answer, DISCONNECTED");
}

bool TControl_Unit::ControllerAnswers() const { return Link.Answering(); }

// The port is opened anew when it is closed (it could not be opened before)
// or its device hung up (the controller restarted, an adapter replugged).
bool TControl_Unit::OpenLinkPort() {
    TSerial* const port = Session.Port();
    if (!port) return false;
    if (PortOpen() && !port->LineHungUp()) return true;
    port->SetActive(true);
    if (!PortOpen()) {
        Edit1.SetText(PortNotOpenedText());
        return false;
    }
    Link.ForgetLateAnswer();
    // The input bytes are the old line's: one cycle brings the new line's.
    MachineCycle();
    return true;
}

std::string TControl_Unit::PortNotOpenedText() const {
    const int port = Session.Port()->GetPort();
    if (ComPortDevicePath(port).empty()) return "No COM port set (ComPort " + IntToStr(port) + ")";
    return "COM" + IntToStr(port) + " cannot be opened: " + SystemErrorText(Session.Port()->GetErrorCode());
}

void TControl_Unit::DisconnectMachine() {
    Outputs.OweMotorsOff();
    Outputs.AllOff();
    Run.Change(RunEvent::ProgramEnds);
    Edit1.SetText("DISCONNECTED");
    Edition.ShowLinkState(*this, false);
    Timer_between_lub.SetEnabled(false);
    Session.NoteDisconnected();
    Views.SetColors(clLime, clRed);
}

bool TControl_Unit::SendChipInitialisation(int n) {
    const uint8_t command = AxisCommandPort(n);
    const uint8_t data = AxisDataPort(n);
    const Taxis_par& p = Params.Axis[n];
    bool answered = Link.SendCommand(command, AxisCommand::LoadTrajectory);
    answered &= Link.SendDataWord(data, TrajectoryWord::AccelerationFollows);
    answered &= Link.SendDataLong(data, Params.GeneralParams.Acceleration);
    answered &= Link.SendCommand(command, AxisCommand::StartMotion);
    answered &= Link.SendCommand(command, AxisCommand::LoadFilter);
    answered &= Link.SendDataWord(data, AllGainsFollowWord);
    answered &= Link.SendDataWord(data, p.Pos_Constant);
    answered &= Link.SendDataWord(data, p.Integral_Constant);
    answered &= Link.SendDataWord(data, p.Vel_Constant);
    answered &= Link.SendDataWord(data, Session.IntegrationLimit());
    answered &= Link.SendCommand(command, AxisCommand::UpdateFilter);
    answered &= Link.SendCommand(command, AxisCommand::ResetInterrupts);
    answered &= Link.SendDataWord(data, InterruptResetWord::KeepMoveComplete);
    return answered;
}

bool TControl_Unit::InitControllers() {
    Edit1.SetText("Init Control, Check Spindle for correct tool");
    bool answered = Link.EnterDirectMode();
    for (int n = 0; n < kAxisCount; ++n) {
        if (Axes[n].Present) answered &= SendChipInitialisation(n);
    }
    answered &= Link.LeaveDirectMode();
    answered &= LoadErrorLimits();
    return answered;
}

bool TControl_Unit::SendErrorLimits(int n) {
    const Taxis_par& p = Params.Axis[n];
    bool answered = Link.SendCommand(AxisCommandPort(n), AxisCommand::LoadErrorFlagLimit);
    answered &= Link.SendDataWord(AxisDataPort(n), ErrorLimitSteps(p.In_Pos_Error, p.N_Pulses_unit));
    answered &= Link.SendCommand(AxisCommandPort(n), AxisCommand::LoadStopError);
    answered &= Link.SendDataWord(AxisDataPort(n), ErrorLimitSteps(p.Moving_Error, p.N_Pulses_unit));
    return answered;
}

bool TControl_Unit::LoadErrorLimits() {
    bool answered = Link.EnterDirectMode();
    for (int n = 0; n < kAxisCount; ++n) {
        if (Axes[n].Present) answered &= SendErrorLimits(n);
    }
    answered &= Link.SendCommand(ConfigPort, ErrorLimitsLoadedCommand);
    answered &= Link.LeaveDirectMode();
    return answered;
}

void TControl_Unit::HardResetMachine() {
    Link.EnterDirectMode();
    DisconnectMachine();
    Edit1.SetText(Edit1.Text() + ", Hard Reset");
    ShowList.Lines().Add("Hard Reset");
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present) continue;
        Link.SendCommand(AxisCommandPort(n), AxisCommand::Reset);
        Axes[n].Homed = false;
    }
    const ResetWatch watch(*this);
    Session.SetIntegrationLimit(kIntegrationLimit);
    Delay(5);
    if (!watch.ResetSince()) {
        InitControllers();
        Delay(5);
    }
    if (!watch.ResetSince()) {
        LoadErrorLimits();
        Handwheel.SwitchOff();
        ResetMachine();
    }
    // The bracket opened above is closed in every case.
    Link.LeaveDirectMode();
}

void TControl_Unit::MotorsOff() {
    Link.EnterDirectMode();
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Axes[n].Present) continue;
        Link.SendCommand(AxisCommandPort(n), AxisCommand::LoadTrajectory);
        Link.SendDataWord(AxisDataPort(n), TrajectoryWord::MotorOff);
    }
    Outputs.MotorsOffSent();
    Link.LeaveDirectMode();
}

void TControl_Unit::DefineAxisHome(int n) {
    const ResetWatch watch(*this);
    Delay(200);
    // A Reset meanwhile withdrew the request.
    if (watch.ResetSince()) return;
    Link.EnterDirectMode();
    Link.SendCommand(AxisCommandPort(n), AxisCommand::DefineHome);
    Link.LeaveDirectMode();
    Jog.HomeDefined(n);
    VRunMDI->LeaveHomeDefinition();
}

void TControl_Unit::ResetAxisTargets() {
    Edit1.SetText("Reset Axis");
    for (TAxisState& axis : Axes) {
        if (axis.Present) axis.Target = axis.Position;
    }
}
