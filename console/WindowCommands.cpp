// The console's other windows, reached from the Window and Setup menus and
// from the window buttons, and the "Show Error" box of the error list.
// Hiding before showing brings a window that is already open to the front.
#include "ControlUnit.h"
#include "Offsets.h"
#include "RunMDI.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "forms/SerialTestWindow.h"
#include "Vparameters.h"

namespace {

void ShowInFront(TForm& window) {
    window.Hide();
    window.Show();
}

}  // namespace

void TControl_Unit::WireWindowButtons() {
    Offset_window.SetCaption("OFFSETS");
    Button1.SetCaption("GRAPHICS");
    Button2.SetCaption("ISO VIEW");
    Button3.SetCaption("MDI");
    Button4.SetCaption("Digitize");
    CheckErrorList.SetCaption("Show Error");
    Offset_window.OnClick = [this](TComponent&) { Offset_windowClick(); };
    Button1.OnClick = [this](TComponent&) { Button1Click(); };
    Button2.OnClick = [this](TComponent&) { IsometricGraph1Click(); };
    Button3.OnClick = [this](TComponent&) { RunMDI1Click(); };
    Button4.OnClick = [this](TComponent&) { Digitize1Click(); };
    CheckErrorList.OnClick = [this](TComponent&) { CheckErrorListClick(); };
}

void TControl_Unit::Offsets1Click() {
    Vparameters->Variables_to_Window();
    ShowInFront(*Offsets);
}

void TControl_Unit::Offset_windowClick() {
    Offsets1Click();
    Offsets->SetFocus();
}

void TControl_Unit::GraphicsXYZ1Click() {
    TVGraphicsXYZ& plot = *VGraphicsXYZ;
    plot.PrepareViews();
    plot.CentreFromBorders();
    plot.Show();
}

void TControl_Unit::Button1Click() { VGraphicsXYZ->Show(); }

void TControl_Unit::IsometricGraph1Click() {
    ShowInFront(*VIsometric);
    VIsometric->IsoMoveTo(0, 0, 0);
}

void TControl_Unit::RunMDI1Click() { ShowInFront(*VRunMDI); }

// Shown in front; its first activation fills the edits with the stored
// settings before anything can be started.
void TControl_Unit::Digitize1Click() {
    ShowInFront(*VDigitize);
    VDigitize->Activate();
}

void TControl_Unit::SerialTest1Click() {
    if (Main->Visible()) Main->Hide();
    else Main->Show();
}

void TControl_Unit::CheckErrorListClick() { ShowList.SetVisible(CheckErrorList.Checked()); }
