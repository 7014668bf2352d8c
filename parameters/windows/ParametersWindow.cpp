// The parameters window's handlers: the COM ports found at creation, the
// password gate of OK, the per-axis dialog, the unit switch, the tool-1 rack
// position from the machine.
#include "CheckedMath.h"
#include "DialogService.h"
#include "NumberText.h"
#include "SerialDevice.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

constexpr int kHighestDetectedPort = 15;
constexpr int kUnitsPoints = 24;
constexpr int kRefusedUnitsPoints = 10;
constexpr double kMillimetres = 1.0;
constexpr double kInches = 25.4;

}  // namespace

// Once, before the console opens its own port; a port taken later, or held
// by another program now, is not offered until the next start.
void TVparameters::FormCreate() {
    if (edition_.comPort != ParametersWindowEdition::ComPortField::PortsFound) return;
    for (int n = 1; n <= kHighestDetectedPort; ++n) {
        if (ComPortAvailable(n)) ComPort.AddItem(IntToStr(n));
    }
    ComPort.AddItem("None");
}

void TVparameters::ShowComPort(int32_t port) {
    if (edition_.comPort == ParametersWindowEdition::ComPortField::PlainNumber) ComPortNumber.SetText(IntToStr(port));
    else ComPort.SetText(port == 0 ? "None" : IntToStr(port));
}

// "None", empty or no number: port 0, which opens nothing.
int32_t TVparameters::TakenComPort() const {
    if (edition_.comPort == ParametersWindowEdition::ComPortField::PlainNumber)
        return StrToIntZero(ComPortNumber.Text());
    const std::string& text = ComPort.Text();
    return text == "None" ? 0 : StrToIntZero(text);
}

// A value that cannot be taken keeps the window open, with its message, so
// that nothing typed is lost.
void TVparameters::BitBtn1Click() {
    if (PasswordRight()) {
        CheckOwnEdits();
        SetModalResult(ModalResult::OK);
        return;
    }
    Dialogs().Beep();
    Password.SetText("Wrong");
}

// The password is read after the dialog closes: it must be typed here first.
void TVparameters::Axis_Click(TComponent& sender) {
    const std::string& name = sender.Name();
    const int axis = StrToIntZero(name.substr(name.size() - 1));
    if (axis < 0 || axis > 3) return;
    TVParameters_Axis& dialog = *VParameters_Axis;
    dialog.Axis_Number = axis;
    dialog.Variables_to_Parameters();
    if (dialog.ShowModal() == ModalResult::OK && PasswordRight()) dialog.Parameters_to_Variables();
}

void TVparameters::Metric_unitsClick() {
    if (!PasswordRight()) {
        Dialogs().Beep();
        Units.SetFontSize(kRefusedUnitsPoints);
        Units.SetCaption("Please enter password");
        return;
    }
    SwitchUnits(kMillimetres, "3", "Metric mm");
}

void TVparameters::Inches_unitsClick() {
    if (!PasswordRight()) {
        Dialogs().Beep();
        Units.SetCaption("Please enter password");
        return;
    }
    SwitchUnits(kInches, "4", "Inches");
}

// Convert goes into the model at once (A keeps its own); the offsets
// window's edits are refilled in the new unit at once, so that no later
// store takes their old-unit texts with the new factor.
void TVparameters::SwitchUnits(double convert, const char* decimalPlaces, const char* caption) {
    TParameters& model = services_.Model();
    for (int n = 0; n < 3; ++n) model.Axis[n].Convert = convert;
    Decimal_Places.SetText(decimalPlaces);
    Units.SetFontSize(kUnitsPoints);
    Units.SetCaption(caption);
    Variables_to_Offsets();
}

// Machine positions in millimetres, whatever the unit system.
void TVparameters::Button1Click() {
    const TParameters& model = services_.Model();
    TEdit* edits[] = {&ToolHomeX, &ToolHomeY, &ToolHomeZ};
    for (int n = 0; n < 3; ++n)
        edits[n]->SetText(FloatToStr(CheckedDiv(services_.MachinePosition(n), model.Axis[n].N_Pulses_unit)));
}

void TVparameters::BitBtn3Click() {
    Dialogs().MessageDlg(
        "Mirenta.ini not found!\r\nDo you want to create a new file?\r\nWarning: Creating a new file will overwrite "
        "the existing parameters of your machine. To use the old parameters, make sure the Mirenta.ini file and "
        "the Tavrel MC.exe are on the same directory",
        MsgType::Error, mbOK | mbCancel);
}
