// The transfers between the windows and the model. The parameters window
// shows values as the model holds them; the offsets window shows lengths in
// program units: the model's millimetres divided by the Convert of the axis
// the value belongs to, each quotient formed in extended precision.
#include "CheckedMath.h"
#include "ConsoleEdition.h"
#include "ControlUnit.h"
#include "KeyText.h"
#include "NumberText.h"
#include "Offsets.h"
#include "Vparameters.h"

namespace {

double& RealField(const OffsetsEditBinding& binding, TParameters& model) {
    static TDigitizeSettings unused;  // no offsets-window key is a digitizing setting
    return std::get<RealKey>(binding.key->value).field(model, unused);
}

// The tables read an empty edit as 0; the probe settings need a number.
long double OffsetsEditValue(const OffsetsEditBinding& binding, bool emptyIsZero) {
    const std::string& text = binding.edit->Text();
    if (emptyIsZero && text.empty()) return 0;
    return StrToFloat(text);
}

// Takes the offsets window's tables and probe settings, each times the
// Convert its axis has in `model` at that moment.
void TakeOffsetsWindow(TParameters& model) {
    const std::vector<OffsetsEditBinding>& bindings = Offsets->Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const OffsetsEditBinding& b = bindings[i];
        long double value = OffsetsEditValue(b, i < TOffsets::kNormalisedEdits);
        if (b.unitAxis != kNoUnitAxis) value *= model.Axis[b.unitAxis].Convert;
        RealField(b, model) = static_cast<double>(value);
    }
}

}  // namespace

void TVparameters::Window_to_Variables(TControl_Unit& console) { Window_to_Variables(console, console.Params); }

void TVparameters::Window_to_Variables(TControl_Unit& console, TParameters& model) {
    for (const KeyedEdit& e : beforePort_) TakeKeyText(*e.key, e.edit->Text(), model);
    model.GeneralParams.ComPort = edition_.TakenComPort(*this);
    model.GeneralParams.Current_tool = StrToIntZero(console.Current_tool.Caption());
    for (const KeyedEdit& e : afterTool_) TakeKeyText(*e.key, e.edit->Text(), model);
    TakeOffsetsWindow(model);
}

void TVparameters::CheckOwnEdits() {
    TParameters scratch;
    for (const auto& edits : {beforePort_, afterTool_}) {
        for (const KeyedEdit& e : edits) {
            RefuseKeyText(*e.key, e.edit->Text(), scratch, FieldLabel(*e.edit));
            TakeKeyText(*e.key, e.edit->Text(), scratch);
        }
    }
}

std::string TVparameters::FieldLabel(const TEdit& edit) const {
    const struct {
        const TEdit* edit;
        const char* label;
    } labels[] = {{&Acceleration, "Acceleration"},
                  {&Max_Spindle_Speed, "Max Spindle Speed"},
                  {&Max_G00_Vel, "Max G00 Velocity"}};
    for (const auto& l : labels) {
        if (l.edit == &edit) return l.label;
    }
    return edit.Name();
}

void TVparameters::Variables_to_Window(TControl_Unit& console) {
    TParameters& model = console.Params;
    ParameterEditsFromModel(model);
    const std::string tool = IntToStr(model.GeneralParams.Current_tool);
    console.next_tool.SetText(tool);
    console.Current_tool.SetCaption(tool);
    Variables_to_Offsets();
}

void TVparameters::ParameterEditsFromModel(TParameters& model) {
    for (const KeyedEdit& e : beforePort_) e.edit->SetText(KeyText(*e.key, model));
    edition_.ShowComPort(*this, model.GeneralParams.ComPort);
    for (const KeyedEdit& e : afterTool_) e.edit->SetText(KeyText(*e.key, model));
}

void TVparameters::Variables_to_Offsets() {
    TParameters& model = Control_Unit->Params;
    for (const OffsetsEditBinding& b : Offsets->Bindings()) {
        long double value = RealField(b, model);
        if (b.unitAxis != kNoUnitAxis) value = CheckedDiv(value, model.Axis[b.unitAxis].Convert);
        b.edit->SetText(b.threeDecimals ? FormatFloat("0.###", value) : FloatToStr(value));
    }
}
