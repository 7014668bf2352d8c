/*
 * Converts parameter keys between model values and edit texts by visiting the key's variant. Each
 * alternative gives either a reference to a model field or its fallback, and ValueText's overloads
 * or a compile-time branch on the field's type pick the conversion.
 */
#include "KeyText.h"

#include <type_traits>

#include "NumberText.h"

namespace {

// The window keys are all of the model; none is a digitizing setting.
TDigitizeSettings& NoDigitizeSettings() {
    // Given to the field accessors, which also want digitizing settings; being static, the
    // reference stays valid after the call.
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

void TakeKeyText(const ParameterKey& key, const std::string& text, TParameters& model) {
    std::visit(
        [&](const auto& k) {
            auto& field = k.field(model, NoDigitizeSettings());
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, int32_t>) field = StrToIntZero(text);
            else if constexpr (std::is_same_v<Field, double>) field = StrToFloat(text);
            else field = text;
        },
        key.value);
}
