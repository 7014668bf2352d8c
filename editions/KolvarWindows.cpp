// The earlier edition's windows: its buttons carry their keyboard shortcuts
// as captions and no hints, it lacks the current console's tool, window and
// typed-value controls, and it has the spindle-tool edit, the status labels
// and the jog legends of its own; its offsets window has no probe panel and
// names tools T1 to T10; its parameters window has a plain COM number and
// no unit switch.
#include <initializer_list>

#include "ControlUnit.h"
#include "KolvarEdition.h"
#include "KolvarParameterFile.h"
#include "NumberText.h"
#include "Offsets.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

namespace {

void CaptionButtons(TControl_Unit& c) {
    const struct {
        TButton& button;
        const char* caption;
    } captions[] = {{c.Reset_button, "F1"},   {c.F1_button, "F1 "},        {c.F2_button, "^F2"},
                    {c.F3_Button, "F3"},      {c.F4_Button, "F4"},         {c.F5_Button, "F5"},
                    {c.F6_Button, "F6"},      {c.F7_Button, "F7"},         {c.F8_Button, "F8"},
                    {c.F9_Button, "F9"},      {c.F10_Button, "F10"},       {c.F11_Button, "F11"},
                    {c.F12_Button, "F12"},    {c.BConnect, "Control-C"},   {c.BDisconnect, "Control-D"},
                    {c.Run_button, "Ctrl-R"}, {c.Button14, "Ctrl-H"},      {c.SPL_set, "SPL set"}};
    for (const auto& entry : captions) entry.button.SetCaption(entry.caption);
    c.Opt_Stop_Check.SetCaption("Opt. Stop");
    c.Home_Act.SetCaption("Home Act");
    c.TSpindle.SetText("0");
}

// Its buttons and check boxes carry no hints, wherever they stand.
void ClearHints(TControl& control) {
    for (TControl* child : control.Children()) {
        if (dynamic_cast<TForm*>(child)) continue;
        if (dynamic_cast<TButton*>(child) || dynamic_cast<TCheckBox*>(child)) child->SetHint("");
        ClearHints(*child);
    }
}

void ShowOwnControls(TControl_Unit& c) {
    for (TControl* absent : std::initializer_list<TControl*>{
             &c.Connect_Status, &c.Current_tool, &c.next_tool, &c.Set_tool, &c.GET_Tool, &c.Measure_enable,
             &c.Measure_tool_length, &c.AutoToolMeasure,
             &c.ManualSpeedSET, &c.CuttingFeedSET, &c.RapidFeedSET, &c.Offset_window, &c.Button1, &c.Button2,
             &c.Button3, &c.Button4})
        absent->Hide();
    for (TControl* own : std::initializer_list<TControl*>{&c.Spdl_Tool, &c.CoolantLabel, &c.SpindleLabel,
                                                           &c.LabelConnect, &c.LabelDisconect, &c.Block_skip_check})
        own->Show();
}

// Ten tools; no probe panel: the probe controls lie on the window, all
// hidden until "Use Sensor" shows them, without the panel's headings and
// progress label; the probe settings stay out of the model; the buttons'
// own captions.
void DressOffsetsWindow(TOffsets& o) {
    for (int tool = kKolvarToolCount + 1; tool <= kToolCount; ++tool)
        for (TEdit* e : {&o.Length(tool), &o.Radius(tool), &o.Time(tool), &o.Var(tool)}) e->Hide();
    for (TControl* control : std::initializer_list<TControl*>{
             &o.InCenter, &o.OutCenter, &o.Label5, &o.Label3, &o.Label32, &o.Feed, &o.PositiveX, &o.PositiveY,
             &o.NegativeX, &o.NegativeY, &o.NegativeZ, &o.LDist, &o.ZDeep}) {
        control->SetParent(&o);
        control->Hide();
    }
    for (TControl* absent : std::initializer_list<TControl*>{&o.Panel3, &o.Label54, &o.Label53, &o.SensorProgress})
        absent->Hide();
    o.KeepProbeSettingsOutOfTheModel();
    const struct {
        TButton& button;
        const char* caption;
    } captions[] = {{o.InCenter, "Inside Center"}, {o.OutCenter, "Outside Center"}, {o.PositiveX, "PositiveX"},
                    {o.NegativeX, "NegativeX"},    {o.PositiveY, "PositiveY"},       {o.NegativeY, "NegativeY"},
                    {o.NegativeZ, "NegativeZ"},    {o.G58Check, "G58Check"}};
    for (const auto& entry : captions) entry.button.SetCaption(entry.caption);
    o.AxisName.SetText("T1");
    ClearHints(o);
}

// A plain COM number and the rack's A column; no unit switch, no second
// rack row, no tool-1 position from the machine, no message button.
void DressParametersWindow(TVparameters& w) {
    for (TControl* absent : std::initializer_list<TControl*>{
             &w.ComPort, &w.Units, &w.Metric_units, &w.Inches_units, &w.Button1, &w.RowOffsetX, &w.RowOffsetY,
             &w.MaxToolRow1, &w.MaxToolRow2, &w.BitBtn3})
        absent->Hide();
    for (TControl* own : std::initializer_list<TControl*>{&w.ComPortNumber, &w.ToolHomeA, &w.ToolOffsetA}) own->Show();
    ClearHints(w);
}

}  // namespace

void KolvarEdition::DressWindows(TControl_Unit& c) const {
    CaptionButtons(c);
    ClearHints(c);
    ShowOwnControls(c);
    if (Offsets) DressOffsetsWindow(*Offsets);
    if (Vparameters) DressParametersWindow(*Vparameters);
    if (VParameters_Axis) VParameters_Axis->PulsesLabel.SetCaption("# Pulses/Unit");
}

// Hidden and shown again, the offsets window is open and in front from the
// start.
void KolvarEdition::AfterInterpreterWindowShown(TControl_Unit&) const {
    Offsets->Hide();
    Offsets->Show();
}

// Ten tools, "T1" to "T10" or "t1" to "t10"; the probe controls come and go
// one by one, as they lie on the window; OK leaves the keyboard where it is.
OffsetsEdition KolvarEdition::OffsetsWindow() const {
    OffsetsEdition edition = ConsoleEdition::OffsetsWindow();
    edition.toolNames = OffsetsEdition::ToolNames::UpperOrLowerT;
    edition.probeControlsOnPanel = false;
    edition.okReturnsToMainWindow = false;
    return edition;
}
