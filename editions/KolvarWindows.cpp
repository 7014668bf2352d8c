// The earlier edition's windows: its buttons carry their keyboard shortcuts
// as captions and no hints, it lacks the current console's tool, window and
// typed-value controls, and it has the spindle-tool edit, the status labels
// and the jog legends of its own.
#include <initializer_list>

#include "ControlUnit.h"
#include "KolvarEdition.h"
#include "KolvarParameterFile.h"
#include "Offsets.h"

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

void ClearHints(TControl_Unit& c) {
    for (TControl* control : std::initializer_list<TControl*>{
             &c.Reset_button, &c.Run_button, &c.Button14, &c.F1_button, &c.F2_button, &c.Unclamp, &c.SPL_set,
             &c.Button15, &c.Button16, &c.BConnect, &c.BDisconnect})
        control->SetHint("");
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

// Ten tools, and the probe buttons' own captions.
void DressOffsetsWindow(TOffsets& o) {
    for (int tool = kKolvarToolCount + 1; tool <= kToolCount; ++tool)
        for (TEdit* e : {&o.Length(tool), &o.Radius(tool), &o.Time(tool), &o.Var(tool)}) e->Hide();
    const struct {
        TButton& button;
        const char* caption;
    } captions[] = {{o.InCenter, "Inside Center"}, {o.OutCenter, "Outside Center"}, {o.PositiveX, "PositiveX"},
                    {o.NegativeX, "NegativeX"},    {o.PositiveY, "PositiveY"},       {o.NegativeY, "NegativeY"},
                    {o.NegativeZ, "NegativeZ"},    {o.G58Check, "G58Check"}};
    for (const auto& entry : captions) entry.button.SetCaption(entry.caption);
}

}  // namespace

void KolvarEdition::DressWindows(TControl_Unit& c) const {
    CaptionButtons(c);
    ClearHints(c);
    ShowOwnControls(c);
    if (Offsets) DressOffsetsWindow(*Offsets);
}
