#include "ParameterFile.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "AxisStepRange.h"
#include "AxisValueChecks.h"
#include "DialogService.h"
#include "Errors.h"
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

// Stores the file; a failure names the file and says why.
void UpdateNamingWhy(TIniFile& ini) {
    try {
        ini.UpdateFile();
    } catch (const EInOutError& error) {
        if (error.Reason().empty()) throw;
        throw EInOutError(std::string(error.what()) + ": " + error.Reason(), error.Reason());
    }
}

void TakeOverLegacyFileIfPresent(const std::string& parameterFileName,
                                 const ParameterFileLayout& layout) {
    // The legacy name is relative: it is looked for in the current directory.
    if (layout.legacyFileName.empty() || !FileExists(layout.legacyFileName)) return;
    // A failed take-over leaves both files as they were; the reader then goes
    // on with whatever parameter file is in place.
    TakeOverLegacyFile(layout.legacyFileName, parameterFileName);
}

// What the cross checks need of the file: whether it holds a key's value,
// and setting a key back to its default with the reason listed.
class FileValues {
public:
    FileValues(const TIniFile& ini, const ParameterFileLayout& layout, TParameters& params,
               TDigitizeSettings& digitize, std::vector<RejectedParameterValue>* rejected)
        : ini_(ini), layout_(layout), params_(params), digitize_(digitize), rejected_(rejected) {}

    // Only what the file holds is refused: a default was never typed.
    bool Holds(const std::string& section, const std::string& key) const {
        return FindParameterKey(layout_, section, key) && !ini_.ReadString(section, key, "").empty();
    }

    void Refuse(const std::string& section, const std::string& key, const std::string& why) {
        const ParameterKey* entry = FindParameterKey(layout_, section, key);
        if (!entry) return;
        const std::string text = ini_.ReadString(section, key, "");
        std::visit(
            [&](const auto& k) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(k)>, TextKey>) {
                    k.field(params_, digitize_) = k.fallback;
                    if (rejected_) rejected_->push_back({section, key, text, why, DefaultText(k)});
                }
            },
            entry->value);
    }

private:
    const TIniFile& ini_;
    const ParameterFileLayout& layout_;
    TParameters& params_;
    TDigitizeSettings& digitize_;
    std::vector<RejectedParameterValue>* rejected_;
};

// The rapid speed against the steps per millimetre of every fitted axis:
// Max_G00_Vel from the file goes first, then the steps per mm that still
// overflow with the speed in force.
void RefuseRapidBeyondTheSpeedWord(FileValues& file, TParameters& params) {
    Tgeneral& g = params.GeneralParams;
    const std::string why = RapidSpeedRefusal(g.Max_G00_Vel, params);
    if (why.empty()) return;
    if (file.Holds(kParameterSection, "Max_G00_Vel")) file.Refuse(kParameterSection, "Max_G00_Vel", why);
    for (int n = 0; n < kAxisCount; ++n) {
        const std::string section = AxisSection(n);
        const std::string axisWhy = StepsPerMmRapidRefusal(g.Max_G00_Vel, params.Axis[n]);
        if (!axisWhy.empty() && file.Holds(section, "N_Pulses_unit")) file.Refuse(section, "N_Pulses_unit", axisWhy);
    }
}

// Error limits, the two travel limits and the backlash of each axis against
// each other, until they agree: a negative limit whose default still lies at
// or above the positive limit takes the positive limit's default too, and
// the backlash is measured against the travel that is then in force.
void RefuseAxisValuesThatDisagree(FileValues& file, TParameters& params) {
    for (int n = 0; n < kAxisCount; ++n) {
        const std::string section = AxisSection(n);
        std::vector<std::string> refused;
        const auto refuse = [&](const std::string& key, const std::string& why) {
            if (!file.Holds(section, key) || std::find(refused.begin(), refused.end(), key) != refused.end()) return false;
            file.Refuse(section, key, why);
            refused.push_back(key);
            return true;
        };
        for (int pass = 0; pass < 3; ++pass) {
            for (const ValueRefusal& r : AxisValueRefusals(params.Axis[n])) {
                if (refuse(r.key, r.why) || r.key != "Limit_Neg") continue;
                refuse("Limit_pos", "must be above the negative limit " + IntToStr(params.Axis[n].Limit_Neg));
            }
        }
    }
}

// A work system's offset in force is its row plus the fixture offset: the
// sum must fit the axis's step range as each alone does. The work offset
// from the file goes first, then the fixture offset.
void RefuseWorkPlusFixtureBeyondTheAxes(FileValues& file, TParameters& params) {
    static const char* const kRows[] = {"Comm", "G54", "G55", "G56", "G57", "G58"};
    static const char* const kLetters[] = {"X", "Y", "Z", "A"};
    Tgeneral& g = params.GeneralParams;
    for (int a = 0; a < kAxisCount; ++a) {
        const std::string fixtureKey = kRows[kFixtureRow] + std::string(kLetters[a]);
        for (int row = kFixtureRow + 1; row < kOffsetRows; ++row) {
            const auto fits = [&] {
                const long double sum = static_cast<long double>(g.OffsetTable[row][a + 1]) + g.OffsetTable[kFixtureRow][a + 1];
                return StepsInAxisRange(sum * params.Axis[a].N_Pulses_unit).has_value();
            };
            if (fits()) continue;
            const std::string workKey = kRows[row] + std::string(kLetters[a]);
            const std::string why = "with the fixture offset " + fixtureKey + " " +
                                    FloatToStr(g.OffsetTable[kFixtureRow][a + 1]) + " is beyond the axis range";
            if (file.Holds(kParameterSection, workKey)) file.Refuse(kParameterSection, workKey, why);
            if (!fits() && file.Holds(kParameterSection, fixtureKey))
                file.Refuse(kParameterSection, fixtureKey,
                            "with the work offset " + workKey + " " + FloatToStr(g.OffsetTable[row][a + 1]) +
                                " is beyond the axis range");
        }
    }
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
    FileValues file(ini, layout, params, digitize, rejected);
    RefuseRapidBeyondTheSpeedWord(file, params);
    RefuseAxisValuesThatDisagree(file, params);
    RefuseWorkPlusFixtureBeyondTheAxes(file, params);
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
    UpdateNamingWhy(ini);
}

void WriteParameterKey(const std::string& parameterFileName, const std::string& key,
                       const std::string& value) {
    TIniFile ini(parameterFileName);
    ini.WriteString(kParameterSection, key, value);
    UpdateNamingWhy(ini);
}

void WriteParameterKey(const std::string& parameterFileName, const std::string& key, int32_t value) {
    TIniFile ini(parameterFileName);
    ini.WriteInteger(kParameterSection, key, value);
    UpdateNamingWhy(ini);
}

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name inside "[name]", or "" when the line is no section line.
std::string SectionOfLine(const std::string& line) {
    const std::string trimmed = Trimmed(line);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return "";
    return Trimmed(trimmed.substr(1, trimmed.size() - 2));
}

// The layout's sections in their order, each once.
std::vector<std::string> LayoutSections(const ParameterFileLayout& layout) {
    std::vector<std::string> sections;
    for (const ParameterKey& entry : layout.keys) {
        if (std::find(sections.begin(), sections.end(), entry.section) == sections.end())
            sections.push_back(entry.section);
    }
    return sections;
}

}  // namespace

ParameterFileGaps FindParameterFileGaps(const std::string& parameterFileName, const ParameterFileLayout& layout) {
    ParameterFileGaps gaps;
    std::string content;
    if (!ReadWholeFile(parameterFileName, content)) return gaps;
    const TIniFile ini(parameterFileName);
    const std::vector<std::string> sections = LayoutSections(layout);
    for (const std::string& section : sections) {
        if (!ini.SectionExists(section)) gaps.missingSections.push_back(section);
    }
    if (content.empty() || content.back() == '\n' || content.back() == '\r') return gaps;
    // The last line and the section it stands in.
    const size_t lastEnd = content.find_last_of("\r\n");
    const size_t lastStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    gaps.lastLine = content.substr(lastStart);
    std::string lastSection;
    size_t at = 0;
    while (at <= lastStart && at < content.size()) {
        size_t end = content.find_first_of("\r\n", at);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(at, end - at);
        if (at == 0 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const std::string section = SectionOfLine(line);
        if (!section.empty()) lastSection = section;
        at = end + 1;
    }
    for (const std::string& section : sections) {
        if (!SameName(section, lastSection)) continue;
        for (const ParameterKey& entry : layout.keys) {
            if (entry.section == section && !ini.ValueExists(section, entry.key)) gaps.cutKeys.push_back(entry.key);
        }
        if (!gaps.cutKeys.empty()) gaps.cutSection = section;
    }
    return gaps;
}

std::string ParameterFileGapsMessage(const std::string& fileName, const ParameterFileGaps& gaps) {
    constexpr size_t kKeysNamed = 3;
    std::string message = fileName + " is incomplete, the defaults are used for what it lacks:";
    for (const std::string& section : gaps.missingSections) message += "\r\n[" + section + "] is missing";
    if (!gaps.cutSection.empty()) {
        message += "\r\nthe file ends in [" + gaps.cutSection + "] without a line end after '" + gaps.lastLine +
                   "': ";
        for (size_t n = 0; n < gaps.cutKeys.size() && n < kKeysNamed; ++n)
            message += (n > 0 ? ", " : "") + gaps.cutKeys[n];
        if (gaps.cutKeys.size() > kKeysNamed) message += " and " + IntToStr(static_cast<int64_t>(gaps.cutKeys.size() - kKeysNamed)) + " more keys";
        message += gaps.cutKeys.size() == 1 ? " is missing" : " are missing";
    }
    return message;
}
