// The parameters window's handlers: the COM ports found at creation, the
// password gate of OK, the per-axis dialog, the unit switch, the tool-1 rack
// position from the machine.
#include "CheckedMath.h"
#include "ControlUnit.h"
#include "DialogService.h"
#include "NumberText.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

constexpr int kUnitsPoints = 24;
constexpr int kRefusedUnitsPoints = 10;
constexpr double kMillimetres = 1.0;
constexpr double kInches = 25.4;

}  // namespace

void TVparameters::FormCreate() { edition_.ListComPorts(*this); }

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
    dialog.Variables_to_Parameters(*Control_Unit);
    if (dialog.ShowModal() == ModalResult::OK && PasswordRight()) dialog.Parameters_to_Variables(*Control_Unit);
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
    TParameters& model = Control_Unit->Params;
    for (int n = 0; n < 3; ++n) model.Axis[n].Convert = convert;
    Decimal_Places.SetText(decimalPlaces);
    Units.SetFontSize(kUnitsPoints);
    Units.SetCaption(caption);
    Variables_to_Offsets();
}

// Machine positions in millimetres, whatever the unit system.
void TVparameters::Button1Click() {
    const TControl_Unit& c = *Control_Unit;
    TEdit* edits[] = {&ToolHomeX, &ToolHomeY, &ToolHomeZ};
    for (int n = 0; n < 3; ++n)
        edits[n]->SetText(FloatToStr(CheckedDiv(c.Axes[n].MachinePosition, c.Params.Axis[n].N_Pulses_unit)));
}

void TVparameters::BitBtn3Click() {
    Dialogs().MessageDlg(
        "Mirenta.ini not found!\r\nDo you want to create a new file?\r\nWarning: Creating a new file will overwrite "
        "the existing parameters of your machine. To use the old parameters, make sure the Mirenta.ini file and "
        "the Tavrel MC.exe are on the same directory",
        MsgType::Error, mbOK | mbCancel);
}
