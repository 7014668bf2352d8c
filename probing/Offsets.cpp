/*
 * Builds the offsets window's controls and ties its stored edits to the parameter file. The
 * constructor creates the work-offset and tool edits, captions the controls, binds each stored
 * edit to its real key and to the axis whose Convert scales it, wires the handlers and the probe
 * panel, then shows the window. Binding must follow creation: it reaches the edits through the
 * accessors and finds each key by the edit's name. The work-system buttons pass their index
 * straight to the services.
 */
#include "Offsets.h"

#include <stdexcept>

#include "ParameterKeyTable.h"

TOffsets* Offsets = nullptr;

namespace {

constexpr const char* kAxisLetters[kAxisCount] = {"X", "Y", "Z", "A"};
constexpr int kX = 0, kZ = 2;

// System 0 gives "G54" and system 4 gives "G58"; appending an axis letter makes an edit and key
// name such as "G55Y".
std::string SystemName(int system) { return "G5" + std::to_string(4 + system); }

// A name missing from the current layout's parameter section, or naming a key that is not a real,
// throws logic_error during construction, so every binding's key can be read as a real.
const ParameterKey* RealKeyNamed(const std::string& name) {
    const ParameterKey* key = FindParameterKey(CurrentParameterFileLayout(), kParameterSection, name);
    if (!key || !std::holds_alternative<RealKey>(key->value)) throw std::logic_error("no real key " + name);
    return key;
}

}  // namespace

TOffsets::TOffsets() : TForm("Offsets", "Offsets") {
    CreateTables();
    SetCaptions();
    BindTransfers();
    WireHandlers();
    WireProbePanel();
    // Shown from the start; closing it only hides it.
    Show();
}

// At creation the offset and table edits carry their own names and the
// variables and times "0"; the first activation fills them from the model.
void TOffsets::CreateTables() {
    for (int a = 0; a < kAxisCount; ++a) Fixture(a).SetText(Fixture(a).Name());
    for (int s = 0; s < kWorkSystemCount; ++s) {
        for (int a = 0; a < kAxisCount; ++a) {
            const std::string name = SystemName(s) + kAxisLetters[a];
            // Each work-offset edit is made on the heap and held by the window's array.
            workOffsets_[s][a] = std::make_unique<TEdit>(this, name);
            workOffsets_[s][a]->SetText(name);
        }
    }
    // Index 0 of each table stays empty: tools are numbered 1 to kToolCount, the same numbers the
    // edit names carry, as in "long1".
    auto table = [this](EditTable& edits, const std::string& prefix, bool nameAsText) {
        for (int n = 1; n <= kToolCount; ++n) {
            edits[n] = std::make_unique<TEdit>(this, prefix + std::to_string(n));
            edits[n]->SetText(nameAsText ? edits[n]->Name() : "0");
        }
    };
    table(lengths_, "long", true);
    table(radii_, "rad", true);
    table(times_, "Time", false);
    table(vars_, "Var", false);
    // Measuring and storing may change it; the operator may not type into it.
    WorkOffset(1, kX).SetReadOnly(true);
}

void TOffsets::SetCaptions() {
    BitBtn1.SetCaption("OK");
    for (int s = 0; s < kWorkSystemCount; ++s) {
        WorkSystemBox(s)->SetCaption(SystemName(s));
        // The last system's button measures the tool (captioned below).
        if (s < kWorkSystemCount - 1) SelectButton(s)->SetCaption(SystemName(s) + "Check");
    }
    G58Check.SetCaption("Tool Measure");
    CheckBox54.SetChecked(true);
    for (int a = 0; a < kAxisCount; ++a) {
        MeasureButton(a)->SetCaption(std::string("Measure ") + kAxisLetters[a]);
        if (a != kZ) MeasureButton(a)->SetHint(std::string("Measure ") + kAxisLetters[a] + " position on your Work coordinate");
        MeasureValue(a).SetText("0");
    }
    Measure.SetCaption("Measure");
    // Tool-length measuring starts with tool 1 and a Z reference of 0.
    AxisName.SetText("1");
    AxisValue.SetText("0");
}

// Tool lengths are in Z's program units, radii and the probe settings in
// X's, offsets in their column's; variables and times have no unit.
void TOffsets::BindTransfers() {
    // Binds one tool table by calling the given accessor for tools 1 to kToolCount. The call order
    // below fixes the bindings' order that kNormalisedEdits relies on: four tables of 15 tools, 4
    // fixture edits and 20 work-offset edits make 84.
    auto tools = [this](TEdit& (TOffsets::*edit)(int), int unitAxis) {
        for (int n = 1; n <= kToolCount; ++n) {
            TEdit& e = (this->*edit)(n);
            bindings_.push_back({&e, RealKeyNamed(e.Name()), unitAxis, false});
        }
    };
    tools(&TOffsets::Length, kZ);
    tools(&TOffsets::Radius, kX);
    tools(&TOffsets::Var, kNoUnitAxis);
    tools(&TOffsets::Time, kNoUnitAxis);
    // Each fixture and work-offset column is scaled by its own axis's Convert.
    for (int a = 0; a < kAxisCount; ++a) bindings_.push_back({&Fixture(a), RealKeyNamed(Fixture(a).Name()), a, false});
    for (int s = 0; s < kWorkSystemCount; ++s) {
        for (int a = 0; a < kAxisCount; ++a)
            bindings_.push_back({&WorkOffset(s, a), RealKeyNamed(WorkOffset(s, a).Name()), a, false});
    }
    // The probe settings are stored under keys of their own.
    bindings_.push_back({&ZDeep, RealKeyNamed("ZDeep"), kX, true});
    // The probe settings come after the 84 normalised edits, so KeepProbeSettingsOutOfTheModel can
    // drop them by resizing. All three use X's Convert and the three-decimal mask, even the Z
    // depth.
    bindings_.push_back({&LDist, RealKeyNamed("SideDist"), kX, true});
    bindings_.push_back({&Feed, RealKeyNamed("SensorFeed"), kX, true});
}

void TOffsets::WireHandlers() {
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
    G54Check.OnClick = [this](TComponent&) { G54CheckClick(); };
    G55Check.OnClick = [this](TComponent&) { G55CheckClick(); };
    G56Check.OnClick = [this](TComponent&) { G56CheckClick(); };
    G57Check.OnClick = [this](TComponent&) { G57CheckClick(); };
    G58Check.OnClick = [this](TComponent&) { G58CheckClick(); };
    MeasureX.OnClick = [this](TComponent&) { MeasureXClick(); };
    MeasureY.OnClick = [this](TComponent&) { MeasureYClick(); };
    MeasureZ.OnClick = [this](TComponent&) { MeasureZClick(); };
    MeasureA.OnClick = [this](TComponent&) { MeasureAClick(); };
    Measure.OnClick = [this](TComponent&) { MeasureClick(); };
}

// axis must be 0 to 3; nothing checks the bound.
TEdit& TOffsets::Fixture(int axis) {
    TEdit* edits[] = {&CommX, &CommY, &CommZ, &CommA};
    return *edits[axis];
}

// These edits exist only after CreateTables: system 0..4, axis 0..3, tool 1..kToolCount.
TEdit& TOffsets::WorkOffset(int system, int axis) { return *workOffsets_[system][axis]; }
TEdit& TOffsets::Length(int tool) { return *lengths_[tool]; }
TEdit& TOffsets::Radius(int tool) { return *radii_[tool]; }
TEdit& TOffsets::Time(int tool) { return *times_[tool]; }
TEdit& TOffsets::Var(int number) { return *vars_[number]; }

TCheckBox* TOffsets::WorkSystemBox(int index) {
    TCheckBox* boxes[] = {&CheckBox54, &CheckBox55, &CheckBox56, &CheckBox57, &CheckBox58};
    return boxes[index];
}

TButton* TOffsets::SelectButton(int index) {
    TButton* buttons[] = {&G54Check, &G55Check, &G56Check, &G57Check, &G58Check};
    return buttons[index];
}

TEdit& TOffsets::MeasureValue(int axis) {
    TEdit* edits[] = {&XValue, &YValue, &ZValue, &AValue};
    return *edits[axis];
}

TButton* TOffsets::MeasureButton(int axis) {
    TButton* buttons[] = {&MeasureX, &MeasureY, &MeasureZ, &MeasureA};
    return buttons[axis];
}

// The work-system buttons only select: no store, no direct-mode bracket.
void TOffsets::G54CheckClick() { Services().SelectWorkOffset(0); }
void TOffsets::G55CheckClick() { Services().SelectWorkOffset(1); }
void TOffsets::G56CheckClick() { Services().SelectWorkOffset(2); }
void TOffsets::G57CheckClick() { Services().SelectWorkOffset(3); }
void TOffsets::G58CheckClick() { Services().SelectWorkOffset(4); }
