/*
 * Converts between a parameter key's model field and the text an edit shows, and refuses text that
 * breaks the key's limits. Each key holds a variant of integer, real or text key. Visiting it
 * reaches the field through the key's accessor and picks the conversion for that field's type.
 * TakeKeyText always runs the refusal before writing, so a refused text leaves the field as it
 * was.
 */
#include "KeyText.h"

#include <type_traits>

#include "Errors.h"
#include "NumberText.h"
#include "ParameterFile.h"

namespace {

// The window keys are all of the model; none is a digitizing setting.
TDigitizeSettings& NoDigitizeSettings() {
    // A function-local static gives the accessors a digitize-settings object to bind to, and any
    // write through them lands here, not in a model.
    static TDigitizeSettings unused;
    return unused;
}

std::string ValueText(int32_t value) { return IntToStr(value); }
std::string ValueText(double value) { return FloatToStr(value); }
std::string ValueText(const std::string& value) { return value; }

}  // namespace

std::string KeyText(const ParameterKey& key, TParameters& model) {
    return std::visit([&](const auto& k) { return ValueText(k.field(model, NoDigitizeSettings())); }, key.value);
}

std::string KeyDefaultText(const ParameterKey& key) {
    return std::visit([](const auto& k) { return ValueText(k.fallback); }, key.value);
}

namespace {

// Only integer and real keys carry limits; a text key gives nullptr.
const ValueLimits* LimitsOf(const ParameterKey& key) {
    if (const auto* integer = std::get_if<IntegerKey>(&key.value)) return &integer->limits;
    if (const auto* real = std::get_if<RealKey>(&key.value)) return &real->limits;
    return nullptr;
}

const std::string kOutOfRange = "is out of range";

// Why the text cannot be taken for the key, "" when it can.
std::string Refusal(const ParameterKey& key, const std::string& text, const TParameters& model) {
    const ValueLimits* limits = LimitsOf(key);
    if (!limits || !limits->Any()) {
        // Any text that is no number reads 0 here, but an integer too large
        // for its field is refused: it would be stored as 0.
        int32_t number = 0;
        const bool integer = std::holds_alternative<IntegerKey>(key.value);
        return integer && IntegerTextRefusal(text, number) == kOutOfRange ? kOutOfRange : "";
    }
    long double value = 0;
    if (std::holds_alternative<IntegerKey>(key.value)) {
        int32_t number = 0;
        const std::string why = IntegerTextRefusal(text, number);
        if (!why.empty()) return why;
        // Integers are widened to long double, so one LimitsRefusal serves both number types.
        value = number;
    } else {
        double number = 0;
        if (!TryStrToFloat(text, number)) return "is not a number";
        value = number;
    }
    // The model is passed so that limits depending on the axes' steps per millimetre can be
    // checked.
    return LimitsRefusal(*limits, value, model);
}

}  // namespace

void RefuseKeyText(const ParameterKey& key, const std::string& text, const TParameters& model,
                   const std::string& field) {
    const std::string why = Refusal(key, text, model);
    if (!why.empty()) throw Exception(field + " '" + text + "' " + why);
}

void TakeKeyText(const ParameterKey& key, const std::string& text, TParameters& model) {
    RefuseKeyText(key, text, model, key.key);
    std::visit(
        [&](const auto& k) {
            auto& field = k.field(model, NoDigitizeSettings());
            using Field = std::decay_t<decltype(field)>;
            // StrToIntZero is reached only after the refusal, so an out-of-range integer never
            // turns silently into 0.
            if constexpr (std::is_same_v<Field, int32_t>) field = StrToIntZero(text);
            else if constexpr (std::is_same_v<Field, double>) field = StrToFloat(text);
            else field = text;
        },
        key.value);
}
