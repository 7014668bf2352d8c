// The offsets window's tables between the edits and the model. The edits
// show lengths in program units: the model's millimetres divided by the
// Convert of the axis the value belongs to, each quotient formed in extended
// precision; they are taken back times that Convert.
#include "CheckedMath.h"
#include "NumberText.h"
#include "Offsets.h"
#include "ParameterKeyTable.h"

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

}  // namespace

void TOffsets::TakeTablesInto(TParameters& model) const {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const OffsetsEditBinding& b = bindings_[i];
        long double value = OffsetsEditValue(b, i < kNormalisedEdits);
        if (b.unitAxis != kNoUnitAxis) value *= model.Axis[b.unitAxis].Convert;
        RealField(b, model) = static_cast<double>(value);
    }
}

void TOffsets::FillTablesFrom(TParameters& model) {
    for (const OffsetsEditBinding& b : bindings_) {
        long double value = RealField(b, model);
        if (b.unitAxis != kNoUnitAxis) value = CheckedDiv(value, model.Axis[b.unitAxis].Convert);
        b.edit->SetText(b.threeDecimals ? FormatFloat("0.###", value) : FloatToStr(value));
    }
}
