// The pendant keyboard, read on every keyboard tick from the input byte that
// the key port names: the "Tecla= " display, the Reset key, the door
// interlock, the key actions, the run key that starts on release, and the
// watch on the machine-ready input 06. Keys act on their level: an action
// fires on every tick while its key is held.
#include "ControlUnit.h"
#include "ControllerBits.h"
#include "NumberText.h"

namespace {

constexpr int32_t kNoKey = PendantByte::NoKeyCode;
constexpr int32_t kReadError = PendantByte::UnreadKeyCode;

// Ends the scan however it ends.
class ScanRunning {
public:
    explicit ScanRunning(PendantState& pendant) : pendant_(pendant) { pendant_.ScanBegins(); }
    ~ScanRunning() { pendant_.ScanEnds(); }
    ScanRunning(const ScanRunning&) = delete;
    ScanRunning& operator=(const ScanRunning&) = delete;

private:
    PendantState& pendant_;
};

struct KeyAction {
    int32_t Tgeneral::*code;
    void (*act)(TControl_Unit& c);
};

// Tested in this order; every parameter equal to the code fires.
const KeyAction kActionsBeforeRunRelease[] = {
    {&Tgeneral::CMan_Step_Inc, [](TControl_Unit& c) { c.IncreaseManStep(); }},
    {&Tgeneral::CMan_Step_Dec, [](TControl_Unit& c) { c.DecreaseManStep(); }},
    {&Tgeneral::CMan_Vel_Inc, [](TControl_Unit& c) { c.IncreaseManVel(); }},
    {&Tgeneral::CMan_Vel_Dec, [](TControl_Unit& c) { c.DecreaseManVel(); }},
    {&Tgeneral::CCoolant_on, [](TControl_Unit& c) { c.CoolantOn(); }},
    {&Tgeneral::CCoolant_Off, [](TControl_Unit& c) { c.CoolantOff(); }},
    {&Tgeneral::CSpl_Fwd, [](TControl_Unit& c) { c.SpindleForward(); }},
    {&Tgeneral::CSpl_Rev, [](TControl_Unit& c) { c.SpindleReverse(); }},
    {&Tgeneral::CSpl_Stop, [](TControl_Unit& c) { c.SpindleStop(); }},
    {&Tgeneral::CConnect, [](TControl_Unit& c) { c.ConnectMachine(); }},
    {&Tgeneral::CDisconnect, [](TControl_Unit& c) { c.DisconnectMachine(); }},
    {&Tgeneral::CHome_On, [](TControl_Unit& c) { c.Home_Act.SetChecked(true); }},
    {&Tgeneral::CHome_Off, [](TControl_Unit& c) { c.Home_Act.SetChecked(false); }},
    {&Tgeneral::COut_6_ON,
     [](TControl_Unit& c) {
         if (!c.Outputs.SpindleOn()) c.UnclampTool();
     }},
    {&Tgeneral::COut_6_OFF, [](TControl_Unit& c) { c.ClampTool(); }},
    {&Tgeneral::CRun_Prog, [](TControl_Unit& c) { c.Pendant.RunWhenReleased(); }},
};

const KeyAction kActionsAfterRunRelease[] = {
    {&Tgeneral::CStop_Prog, [](TControl_Unit& c) { c.Run.AskHold(); }},
    {&Tgeneral::CWheel_On,
     [](TControl_Unit& c) {
         c.ResetAxisTargets();
         c.Handwheel.OweRefresh();
         c.Handwheel.SwitchOn();
         c.Lwheel.Show();
         c.Edit1.SetText("Wheel ON");
     }},
    {&Tgeneral::CWheel_Off,
     [](TControl_Unit& c) {
         c.Handwheel.OweRefresh();
         c.Handwheel.SwitchOff();
         c.Lwheel.Hide();
         c.Edit1.SetText("Wheel OFF");
     }},
};

}  // namespace

int32_t TControl_Unit::KeyboardByte() const {
    switch (Params.GeneralParams.KeyPort) {
        case PendantByte::PortOfInputA: return Session.InputA() & 0xFF;
        case PendantByte::PortOfInputC: return Session.InputC() & 0xFF;
        default: return kNoKey;
    }
}

void TControl_Unit::ScanKeyboard() {
    if (Pendant.ScanRunning()) {
        Pendant.TickTaken();
        return;
    }
    const ScanRunning running(Pendant);
    int32_t code = KeyboardByte() & PendantByte::KeyCodeBits;
    const int32_t inputB = Session.InputB();
    if (code != kNoKey && code != Pendant.LastKeyCode()) Edit1.SetText("Tecla= " + IntToStr(code));
    Pendant.NoteKeyCode(code);
    if (code == kReadError) {
        Edit1.SetText("Error reading Keyboard port");
        code = kNoKey;
    }
    if (code == Params.GeneralParams.CReset && !Run.ResetRunning()) ResetMachine();
    KeepDoorInterlock(code);
    RunKeyActions(code);
    if (Session.Connected()) Pendant.OwePowerCheck();
    WatchMachineReady(inputB);
    Pendant.TickTaken();
}

// The door switch reads as the door code while the door is closed; any
// other code, a pressed key included, counts as the door open.
void TControl_Unit::KeepDoorInterlock(int32_t code) {
    const int32_t doorCode = Params.GeneralParams.CDoor_Int;
    if (doorCode <= 0) return;
    if (code != doorCode && !Pendant.DoorOpen()) {
        if (Outputs.SpindleOn()) SpindleStop();
        if (Run.ProgramRunning()) {
            Run.AskHold();
            Delay(100);
        }
        Pendant.NoteDoorOpen();
        Edit1.SetText("Door Open");
    }
    if (Pendant.DoorOpen() && code == doorCode) {
        Edit1.SetText("Door closed");
        Pendant.NoteDoorClosed();
    }
}

void TControl_Unit::RunKeyActions(int32_t code) {
    for (const KeyAction& action : kActionsBeforeRunRelease) {
        if (code == Params.GeneralParams.*action.code) action.act(*this);
    }
    // The run key starts the program when it is let go.
    if (Pendant.RunOnRelease() && code == kNoKey) {
        Pendant.ForgetRunKey();
        RunProgram();
    }
    for (const KeyAction& action : kActionsAfterRunRelease) {
        if (code == Params.GeneralParams.*action.code) action.act(*this);
    }
}

// `inputB` as the scan found it: the actions above may have connected or
// disconnected meanwhile.
void TControl_Unit::WatchMachineReady(int32_t inputB) {
    if ((inputB & InputBBit::MachineReady) || !Session.Connected()) return;
    DisconnectMachine();
    Edit1.SetText("Error ext. input 06");
    ShowList.Lines().Add("External error, input 06");
    ShowList.Lines().Add("Ext. err, input 06");
}
