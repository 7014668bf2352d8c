/*
 * Builds the parameters window: each general, rack and key-code edit is paired with the
 * parameter-file key found under the edit's own name, then given that key's default text, its
 * captions and its click handlers. The key-code edits are created at run time, one for each key
 * from CReset on, and each takes its key's name. The constructor's steps must run in their fixed
 * order, since binding reads the created key-code edits and the defaults read the bound keys.
 */
#include "Vparameters.h"

#include <stdexcept>

#include "KeyText.h"

TVparameters* Vparameters = nullptr;

namespace {

// Throws logic_error when the current layout has no such key, so an edit whose name is not a key
// makes the window's construction fail.
const ParameterKey& KeyNamed(const std::string& name) {
    const ParameterKey* key = FindParameterKey(CurrentParameterFileLayout(), kParameterSection, name);
    if (!key) throw std::logic_error("no parameter key " + name);
    return *key;
}

constexpr int kUnitsFontPoints = 24;

}  // namespace

TVparameters::TVparameters(ParametersWindowServices& services, const ParametersWindowEdition& edition)
    : TForm("Vparameters", "Vparameters"), services_(services), edition_(edition) {
    CreateKeyCodeEdits();
    BindKeys();
    SetDefaultTexts();
    SetCaptions();
    WireHandlers();
}

// Named like their keys, which follow each other in the key table.
void TVparameters::CreateKeyCodeEdits() {
    const std::vector<ParameterKey>& keys = CurrentParameterFileLayout().keys;
    // Index of CReset in the key table; the pointer difference holds only because the key found
    // lives in this same vector. keys.at then throws out_of_range if fewer than kKeyCodes keys
    // follow it.
    size_t at = static_cast<size_t>(&KeyNamed("CReset") - keys.data());
    for (auto& edit : keyCodes_) edit = std::make_unique<TEdit>(&TabSheet2, keys.at(at++).key);
}

// In the order in which Window_to_Variables takes them.
void TVparameters::BindKeys() {
    for (TEdit* e : {&Program_Name, &Lubrication_Time, &Lubrication_Distance, &Time_between_lub, &Decimal_Places,
                     &Acceleration, &Max_Spindle_Speed, &Max_G00_Vel, &G83_Dist, &Wheel_Div, &KeyPort, &K_Arc,
                     &K_PunPun, &K_maxPun, &Dist_to_end_line})
        beforePort_.push_back({e, &KeyNamed(e->Name())});
    for (TEdit* e : {&ToolHomeX, &ToolHomeY, &ToolHomeZ, &ToolHomeA, &ToolOffsetX, &ToolOffsetY, &RowOffsetX,
                     &RowOffsetY, &MaxToolRow1, &MaxToolRow2, &ToolOffsetZ, &ToolOffsetA})
        afterTool_.push_back({e, &KeyNamed(e->Name())});
    // The key codes go after the rack edits, in the key table's order.
    for (auto& e : keyCodes_) afterTool_.push_back({e.get(), &KeyNamed(e->Name())});
}

// Until the first activation fills them, the edits hold the defaults of
// their keys, so that a transfer before it takes the defaults.
void TVparameters::SetDefaultTexts() {
    for (const auto& edits : {beforePort_, afterTool_}) {
        for (const KeyedEdit& e : edits) e.edit->SetText(KeyDefaultText(*e.key));
    }
    ComPort.SetText("None");
    ComPortNumber.SetText("0");
    ComPortNumber.Hide();
    Password.SetText("Password");
}

void TVparameters::SetCaptions() {
    TabSheet1.SetCaption("General");
    TabSheet2.SetCaption("Gen. Inputs");
    Units.SetCaption("Metric");
    Units.SetFontSize(kUnitsFontPoints);
    Metric_units.SetCaption("Metric");
    Inches_units.SetCaption("Inches");
    Button1.SetCaption("Home Tool measure");
    BitBtn3.SetCaption("BitBtn3");
    ToolHomeA.Hide();
    ToolOffsetA.Hide();
    const char* letters[] = {"X", "Y", "Z", "A"};
    // letters and AxisButton have four entries each, so kAxisCount may not exceed four; axis 2,
    // for example, gets the caption "Axis 2" and the hint "Z Axis Parameters".
    for (int n = 0; n < kAxisCount; ++n) {
        AxisButton(n)->SetCaption("Axis " + std::to_string(n));
        AxisButton(n)->SetHint(std::string(letters[n]) + " Axis Parameters");
    }
    BitBtn1.SetCaption("OK");
    BitBtn1.SetDefault(true);
    BitBtn2.SetCaption("Cancel");
    BitBtn2.SetCancel(true);
    BitBtn2.SetModalResult(ModalResult::Cancel);
}

void TVparameters::WireHandlers() {
    OnCreate = [this](TComponent&) { FormCreate(); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
    // One handler serves all axis buttons; the sender tells which one was clicked.
    for (int n = 0; n < kAxisCount; ++n) AxisButton(n)->OnClick = [this](TComponent& sender) { Axis_Click(sender); };
    Metric_units.OnClick = [this](TComponent&) { Metric_unitsClick(); };
    Inches_units.OnClick = [this](TComponent&) { Inches_unitsClick(); };
    Button1.OnClick = [this](TComponent&) { Button1Click(); };
    BitBtn3.OnClick = [this](TComponent&) { BitBtn3Click(); };
}

// There is no range check: axis must be 0 to 3.
TButton* TVparameters::AxisButton(int axis) {
    TButton* buttons[] = {&Axis_0, &Axis_1, &Axis_2, &Axis_3};
    return buttons[axis];
}

// A linear search by edit name; a name outside the rack, such as K_Arc, gives null.
TEdit* TVparameters::RackEdit(const std::string& key) {
    for (TEdit* e : {&ToolHomeX, &ToolHomeY, &ToolHomeZ, &ToolHomeA, &ToolOffsetX, &ToolOffsetY, &ToolOffsetZ,
                     &ToolOffsetA, &RowOffsetX, &RowOffsetY, &MaxToolRow1, &MaxToolRow2})
        if (e->Name() == key) return e;
    return nullptr;
}
