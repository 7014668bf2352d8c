#include "ParameterFile.h"

#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "DialogService.h"
#include "Files.h"
#include "IniFile.h"
#include "LegacyFileTakeOver.h"
#include "NumberText.h"

namespace {

// The longest text value the private-profile reader hands back.
constexpr std::size_t kMaxTextLength = 2047;

// Converts a number key's text into `value`; returns why the text was not
// taken, "" when it was (and only then is `value` changed). `model` holds
// the keys read before this one (the steps per millimetre of the axes).
std::string Convert(const IntegerKey& key, const std::string& text, int32_t& value, const TParameters& model) {
    int32_t number = 0;
    std::string why = IntegerTextRefusal(text, number);
    if (why.empty()) why = LimitsRefusal(key.limits, number, model);
    if (why.empty()) value = number;
    return why;
}

std::string Convert(const RealKey& key, const std::string& text, double& value, const TParameters& model) {
    double number = 0;
    if (!TryStrToFloat(text, number)) return "is not a number";
    std::string why = LimitsRefusal(key.limits, number, model);
    if (why.empty()) value = number;
    return why;
}

std::string DefaultText(const IntegerKey& key) { return IntToStr(key.fallback); }
std::string DefaultText(const RealKey& key) { return FloatToStr(key.fallback); }

// Fills the key's field. A missing or empty value takes the default
// silently; a number whose text is not taken takes it too and is returned.
std::optional<RejectedParameterValue> ReadKey(const TIniFile& ini, const ParameterKey& entry,
                                              TParameters& params, TDigitizeSettings& digitize) {
    return std::visit(
        [&](const auto& key) -> std::optional<RejectedParameterValue> {
            auto& field = key.field(params, digitize);
            if constexpr (std::is_same_v<std::decay_t<decltype(key)>, TextKey>) {
                field = ini.ReadString(entry.section, entry.key, key.fallback).substr(0, kMaxTextLength);
                return std::nullopt;
            } else {
                field = key.fallback;
                const std::string text = ini.ReadString(entry.section, entry.key, "");
                if (text.empty()) return std::nullopt;
                std::string reason = Convert(key, text, field, params);
                if (reason.empty()) return std::nullopt;
                return RejectedParameterValue{entry.section, entry.key, text, std::move(reason), DefaultText(key)};
            }
        },
        entry.value);
}

void WriteKey(TIniFile& ini, const ParameterKey& entry, TParameters& params,
              TDigitizeSettings& digitize) {
    std::visit(
        [&](const auto& key) {
            using Key = std::decay_t<decltype(key)>;
            const auto& field = key.field(params, digitize);
            if constexpr (std::is_same_v<Key, IntegerKey>) {
                ini.WriteInteger(entry.section, entry.key, field);
            } else if constexpr (std::is_same_v<Key, RealKey>) {
                ini.WriteString(entry.section, entry.key, FloatToStr(field));
            } else {
                ini.WriteString(entry.section, entry.key, field);
            }
        },
        entry.value);
}

void TakeOverLegacyFileIfPresent(const std::string& parameterFileName,
                                 const ParameterFileLayout& layout) {
    // The legacy name is relative: it is looked for in the current directory.
    if (layout.legacyFileName.empty() || !FileExists(layout.legacyFileName)) return;
    // A failed take-over leaves both files as they were; the reader then goes
    // on with whatever parameter file is in place.
    TakeOverLegacyFile(layout.legacyFileName, parameterFileName);
}

}  // namespace

std::string IntegerTextRefusal(const std::string& text, int32_t& value) {
    if (TryStrToInt(text, value)) return "";
    double number = 0;
    if (!TryStrToFloat(text, number)) return "is not a number";
    const bool inRange =
        number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    return inRange ? "is not an integer" : "is out of range";
}

std::string DescribeRejectedValue(const RejectedParameterValue& value) {
    return value.key + " in [" + value.section + "]: '" + value.text + "' " + value.reason + ", " +
           value.defaultUsed + " used";
}

std::string RejectedValuesMessage(const std::string& fileName,
                                  const std::vector<RejectedParameterValue>& values) {
    std::string message = "Values in " + fileName + " that could not be read:";
    for (const RejectedParameterValue& value : values) message += "\r\n" + DescribeRejectedValue(value);
    return message;
}

std::string ParameterFilePath(const ParameterFileLayout& layout) {
    return ProgramDirectory() + layout.fileName;
}

bool Read_Parameter_File(TParameters& params, TDigitizeSettings& digitize,
                         const std::string& parameterFileName, const ParameterFileLayout& layout,
                         const std::function<void()>& requestClose,
                         std::vector<RejectedParameterValue>* rejected) {
    TakeOverLegacyFileIfPresent(parameterFileName, layout);
    if (!layout.missingFileMessage.empty() && !FileExists(parameterFileName)) {
        Dialogs().MessageDlg(layout.missingFileMessage, MsgType::Error, mbOK | mbCancel);
        if (requestClose) requestClose();
        return false;
    }
    const TIniFile ini(parameterFileName);
    for (const ParameterKey& entry : layout.keys) {
        auto value = ReadKey(ini, entry, params, digitize);
        if (value && rejected) rejected->push_back(std::move(*value));
    }
    return true;
}

void Write_Parameter_File(const TParameters& params, const TDigitizeSettings& digitize,
                          const std::string& parameterFileName, const ParameterFileLayout& layout) {
    // The table's field locators reach into a mutable model; writing walks a
    // copy so the caller's model stays untouched by construction.
    TParameters source = params;
    TDigitizeSettings digitizeSource = digitize;
    TIniFile ini(parameterFileName);
    for (const ParameterKey& entry : layout.keys) WriteKey(ini, entry, source, digitizeSource);
    ini.UpdateFile();
}

void WriteParameterKey(const std::string& parameterFileName, const std::string& key,
                       const std::string& value) {
    TIniFile ini(parameterFileName);
    ini.WriteString(kParameterSection, key, value);
    ini.UpdateFile();
}

void WriteParameterKey(const std::string& parameterFileName, const std::string& key, int32_t value) {
    TIniFile ini(parameterFileName);
    ini.WriteInteger(kParameterSection, key, value);
    ini.UpdateFile();
}
