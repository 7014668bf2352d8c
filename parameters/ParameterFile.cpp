#include "ParameterFile.h"

#include <type_traits>

#include "DialogService.h"
#include "Files.h"
#include "IniFile.h"
#include "LegacyFileTakeOver.h"
#include "NumberText.h"

namespace {

// The longest text value the private-profile reader hands back.
constexpr std::size_t kMaxTextLength = 2047;

void ReadKey(const TIniFile& ini, const ParameterKey& entry, TParameters& params,
             TDigitizeSettings& digitize) {
    std::visit(
        [&](const auto& key) {
            using Key = std::decay_t<decltype(key)>;
            auto& field = key.field(params, digitize);
            if constexpr (std::is_same_v<Key, IntegerKey>) {
                field = ini.ReadInteger(entry.section, entry.key, key.fallback);
            } else if constexpr (std::is_same_v<Key, RealKey>) {
                const double value = ini.ReadFloat(entry.section, entry.key, key.fallback);
                // "!(value > 0)" also sends a NaN to the default.
                field = key.mustBePositive && !(value > 0) ? key.fallback : value;
            } else {
                field = ini.ReadString(entry.section, entry.key, key.fallback).substr(0, kMaxTextLength);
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

std::string ParameterFilePath(const ParameterFileLayout& layout) {
    return ProgramDirectory() + layout.fileName;
}

bool Read_Parameter_File(TParameters& params, TDigitizeSettings& digitize,
                         const std::string& parameterFileName, const ParameterFileLayout& layout,
                         const std::function<void()>& requestClose) {
    TakeOverLegacyFileIfPresent(parameterFileName, layout);
    if (!layout.missingFileMessage.empty() && !FileExists(parameterFileName)) {
        Dialogs().MessageDlg(layout.missingFileMessage, MsgType::Error, mbOK | mbCancel);
        if (requestClose) requestClose();
        return false;
    }
    const TIniFile ini(parameterFileName);
    for (const ParameterKey& entry : layout.keys) ReadKey(ini, entry, params, digitize);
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
