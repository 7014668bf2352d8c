// The main menu: File, Window, Setup, Movements, Commands and Version, each
// item with its shortcut and the operation it runs. The control layer offers
// every key to the menus first, from every non-modal window, and the first
// item in menu order with that key acts; so the generated Movements items
// come before the Commands.
#include "ControlUnit.h"

namespace {

// An item whose click calls `handler` on the console.
TMenuItem& AddItem(TMenuItem& menu, const char* caption, const char* shortCut, TControl_Unit& c,
                   void (TControl_Unit::*handler)()) {
    return menu.Add(caption, shortCut, [&c, handler](TComponent&) { (c.*handler)(); });
}

// An item that does nothing when chosen; its key still goes no further.
TMenuItem& AddInactiveItem(TMenuItem& menu, const char* caption, const char* shortCut) {
    return menu.Add(caption, shortCut);
}

}  // namespace

void TControl_Unit::WireMainMenu() {
    TMenuItem& file = MainMenu1.Add("File");
    AddItem(file, "New", "Ctrl+N", *this, &TControl_Unit::New1Click);
    AddItem(file, "Open", "Ctrl+O", *this, &TControl_Unit::LoadFile1Click);
    AddItem(file, "Save", "Ctrl+S", *this, &TControl_Unit::Save1Click);
    AddItem(file, "Save as", "Ctrl+A", *this, &TControl_Unit::Saveas1Click);

    TMenuItem& window = MainMenu1.Add("Window");
    AddItem(window, "Test", "", *this, &TControl_Unit::Test1Click);
    AddItem(window, "Graphics XYZ", "", *this, &TControl_Unit::GraphicsXYZ1Click);
    AddItem(window, "Isometric Graph", "", *this, &TControl_Unit::IsometricGraph1Click);
    AddItem(window, "RunMDI", "", *this, &TControl_Unit::RunMDI1Click);
    Digitize1 = &AddItem(window, "Digitize", "", *this, &TControl_Unit::Digitize1Click);
    AddItem(window, "Serial Test", "", *this, &TControl_Unit::SerialTest1Click);

    TMenuItem& setup = MainMenu1.Add("Setup");
    AddItem(setup, "Offsets", "Ins", *this, &TControl_Unit::Offsets1Click);
    AddItem(setup, "Parameters", "Ctrl+P", *this, &TControl_Unit::mParametersClick);

    Movements = &MainMenu1.Add("Movements");

    TMenuItem& commands = MainMenu1.Add("Commands");
    AddItem(commands, "Coolant OFF", "F3", *this, &TControl_Unit::CoolantOff);
    AddItem(commands, "Coolant ON", "F4", *this, &TControl_Unit::CoolantOn);
    AddItem(commands, "Spindle REV", "Shift+F2", *this, &TControl_Unit::SpindleReverse);
    AddItem(commands, "Spindle FWD", "Ctrl+F2", *this, &TControl_Unit::SpindleForward);
    AddItem(commands, "Spindle OFF", "F2", *this, &TControl_Unit::SpindleStop);
    AddItem(commands, "Man Vel DEC", "F5", *this, &TControl_Unit::DecreaseManVel);
    AddItem(commands, "Man Vel INC", "F6", *this, &TControl_Unit::IncreaseManVel);
    AddItem(commands, "Man Step DEC", "F7", *this, &TControl_Unit::DecreaseManStep);
    AddItem(commands, "Man Step INC", "F8", *this, &TControl_Unit::IncreaseManStep);
    AddItem(commands, "Cut Feed % Dec", "F9", *this, &TControl_Unit::DecreaseCutFeed);
    AddItem(commands, "Cut Feed % Inc", "F10", *this, &TControl_Unit::IncreaseCutFeed);
    AddItem(commands, "Rap. Feed % Dec", "F11", *this, &TControl_Unit::DecreaseRapidFeed);
    AddItem(commands, "Rap. Feed % Inc", "F12", *this, &TControl_Unit::IncreaseRapidFeed);
    AddItem(commands, "Connect", "Ctrl+C", *this, &TControl_Unit::ConnectMachine);
    AddItem(commands, "Disconect", "Ctrl+D", *this, &TControl_Unit::DisconnectMachine);
    AddItem(commands, "Reset", "F1", *this, &TControl_Unit::ResetMachine);
    AddItem(commands, "Run Program", "Ctrl+R", *this, &TControl_Unit::RunProgram);
    AddItem(commands, "Hold Program", "Ctrl+H", *this, &TControl_Unit::HoldProgram1Click);
    AddItem(commands, "Hard Reset", "Ctrl+Shift+F1", *this, &TControl_Unit::HardReset1Click);
    Edition.AddToolClampItems(commands, *this);
    AddItem(commands, "Relay 7 ON", "Shift+F7", *this, &TControl_Unit::Relay7On);
    AddItem(commands, "Relay 7 OFF", "Ctrl+Shift+F7", *this, &TControl_Unit::Relay7Off);
    AddItem(commands, "Relay 8 ON", "Shift+F8", *this, &TControl_Unit::Relay8On);
    AddItem(commands, "Relay 8 OFF", "Ctrl+Shift+F8", *this, &TControl_Unit::Relay8Off);

    // The version number is the item's caption; choosing it does nothing.
    AddInactiveItem(MainMenu1.Add("Version"), Edition.Version().c_str(), "");
}

void TControl_Unit::HoldProgram1Click() { Run.AskHold(); }

void TControl_Unit::HardReset1Click() {
    const bool show = !Total_Reset.Visible();
    for (TControl* control : std::initializer_list<TControl*>{&Total_Reset, &ServiceCount, &Label14})
        control->SetVisible(show);
}
