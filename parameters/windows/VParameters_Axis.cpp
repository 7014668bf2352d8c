#include "VParameters_Axis.h"

#include <stdexcept>

#include "AxisValueChecks.h"
#include "Errors.h"
#include "KeyText.h"

TVParameters_Axis* VParameters_Axis = nullptr;

namespace {

const ParameterKey& AxisKey(const std::string& name) {
    // Every axis section has the same keys: axis 0's stand for the field.
    const ParameterKey* key = FindParameterKey(CurrentParameterFileLayout(), AxisSection(0), name);
    if (!key) throw std::logic_error("no axis key " + name);
    return *key;
}

// The model with `axis` as its axis 0, so that the key table's axis-0 fields
// read and write it.
struct AxisAsModel {
    TParameters model;
    explicit AxisAsModel(const Taxis_par& axis) { model.Axis[0] = axis; }
    Taxis_par& Axis() { return model.Axis[0]; }
};

}  // namespace

TVParameters_Axis::TVParameters_Axis(ParametersWindowServices& services)
    : TForm("VParameters_Axis", "VParameters_Axis"), services_(services) {
    SetCaptions();
    WireHandlers();
}

void TVParameters_Axis::SetCaptions() {
    PulsesLabel.SetCaption("# Pulses/mm");
    BitBtn1.SetCaption("OK");
    BitBtn2.SetCaption("Cancel");
    BitBtn2.SetCancel(true);
    BitBtn2.SetModalResult(ModalResult::Cancel);
}

void TVParameters_Axis::WireHandlers() {
    for (TButton* key : {&Key_Dir_Pos, &Key_Dir_Neg})
        key->OnKeyDown = [this](TComponent& sender, const TShortCut& shortCut) { Key_Dir_KeyDown(sender, shortCut); };
    BitBtn1.OnClick = [this](TComponent&) { BitBtn1Click(); };
}

// Named after their keys, in the order in which they are filled and taken,
// after the jog-key buttons' captions.
std::array<TEdit*, 17> TVParameters_Axis::Edits() {
    return {&Letter_Ident, &Key_dir,      &Axis_Dir,      &Home_Dir,          &Home_Vel,     &In_Pos_Error,
            &Moving_Error, &N_Pulses_unit, &Pos_Constant, &Vel_Constant,      &Integral_Constant,
            &Convert,      &Limit_pos,    &Limit_Neg,     &Backlash,          &Key_Code_For, &Key_Code_Rev};
}

void TVParameters_Axis::Variables_to_Parameters() {
    AxisAsModel axis(services_.Model().Axis[Axis_Number]);
    Key_Dir_Pos.SetCaption(axis.Axis().Key_Dir_Pos);
    Key_Dir_Neg.SetCaption(axis.Axis().Key_Dir_Neg);
    for (TEdit* edit : Edits()) edit->SetText(KeyText(AxisKey(edit->Name()), axis.model));
}

// Every value checked before any is taken: a value beyond its key's limits
// (a direction other than -1, 0 or 1, an error not above 0, a speed, a gain,
// the steps per millimetre), an integer that overflows, or values that do
// not work together (an error limit beyond the chip's word, the limits the
// wrong way round, a backlash longer than the travel, a rapid speed word
// beyond the controller's) is refused with the field's name, and nothing of
// the axis changes.
Taxis_par TVParameters_Axis::TakenInto(Taxis_par record) {
    AxisAsModel axis(record);
    for (const TEdit* edit : Edits()) RefuseKeyText(AxisKey(edit->Name()), edit->Text(), axis.model, FieldLabel(*edit));
    axis.Axis().Key_Dir_Pos = Key_Dir_Pos.Caption();
    axis.Axis().Key_Dir_Neg = Key_Dir_Neg.Caption();
    for (const TEdit* edit : Edits()) TakeKeyText(AxisKey(edit->Name()), edit->Text(), axis.model);
    for (const ValueRefusal& r : AxisValueRefusals(axis.Axis())) Refuse(r.key, r.why);
    const std::string rapid = StepsPerMmRapidRefusal(services_.Model().GeneralParams.Max_G00_Vel, axis.Axis());
    if (!rapid.empty()) Refuse(N_Pulses_unit.Name(), rapid);
    return axis.Axis();
}

void TVParameters_Axis::Refuse(const std::string& key, const std::string& why) {
    for (const TEdit* edit : Edits()) {
        if (edit->Name() == key) throw Exception(FieldLabel(*edit) + " '" + edit->Text() + "' " + why);
    }
    throw Exception(key + " " + why);
}

std::string TVParameters_Axis::FieldLabel(const TEdit& edit) const {
    if (&edit == &N_Pulses_unit) return PulsesLabel.Caption();
    const struct {
        const TEdit* edit;
        const char* label;
    } labels[] = {{&Key_dir, "Key Direction"},
                  {&Axis_Dir, "Axis Direction"},
                  {&Home_Dir, "Home Direction"},
                  {&Home_Vel, "Home Velocity"},
                  {&In_Pos_Error, "In-Position Error"},
                  {&Moving_Error, "Moving Error"},
                  {&Pos_Constant, "Positon Constant"},
                  {&Vel_Constant, "Velocity Constant"},
                  {&Integral_Constant, "Integral Constant"},
                  {&Convert, "Convert"},
                  {&Limit_pos, "Positive Limit"},
                  {&Limit_Neg, "Negative Limit"},
                  {&Backlash, "Backlash"},
                  {&Key_Code_For, "Key Code FWD"},
                  {&Key_Code_Rev, "Key Code REV"}};
    for (const auto& l : labels) {
        if (l.edit == &edit) return l.label;
    }
    return edit.Name();
}

void TVParameters_Axis::Parameters_to_Variables() {
    Taxis_par& record = services_.Model().Axis[Axis_Number];
    record = TakenInto(record);
}

// Any key, with the modifiers held; a key without a name (or a modifier
// alone) gives "". The key goes on to its usual effect.
void TVParameters_Axis::Key_Dir_KeyDown(TComponent& sender, const TShortCut& key) {
    if (auto* button = dynamic_cast<TButton*>(&sender)) button->SetCaption(ShortCutToText(key));
}

void TVParameters_Axis::BitBtn1Click() {
    TakenInto(services_.Model().Axis[Axis_Number]);
    SetModalResult(ModalResult::OK);
}
