#include "IniFile.h"

#include <optional>
#include <string_view>
#include <utility>

#include "Files.h"
#include "NumberText.h"
#include "StringList.h"

namespace {

using Lines = std::vector<std::string>;

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// "[Name]", blanks allowed around the brackets and the name.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimBlanks(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// "key=value"; comment lines (first non-blank ';') and lines without '=' are
// not key lines. The value runs to the line's end: no inline comments.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = TrimBlanks(trimmed.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, TrimBlanks(trimmed.substr(equals + 1))};
}

// The lines [header, end) of a section: its header line and its body.
struct SectionRange {
    size_t header;
    size_t end;
};

// The first section of that name; a repeated section is not looked at.
std::optional<SectionRange> FindSection(const Lines& lines, const std::string& section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section)) continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// Index of the first line of the section that holds the key.
std::optional<size_t> FindKey(const Lines& lines, const SectionRange& range, const std::string& key) {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto keyLine = ParseKeyLine(lines[i]);
        if (keyLine && SameName(keyLine->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> FindValue(const Lines& lines, const std::string& section,
                                     const std::string& key) {
    const auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    const auto index = FindKey(lines, *range, key);
    if (!index) return std::nullopt;
    return std::string(ParseKeyLine(lines[*index])->value);
}

bool IsBlank(const std::string& line) { return TrimBlanks(line).empty(); }

// After the section's last non-blank line, so that the blank lines that set
// off the next section stay in front of it.
size_t AppendPosition(const Lines& lines, const SectionRange& range) {
    size_t last = range.header;
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (!IsBlank(lines[i])) last = i;
    }
    return last + 1;
}

}  // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
    ReadTextFileLines(path_, lines_);
}

bool TIniFile::SectionExists(const std::string& section) const {
    return FindSection(lines_, section).has_value();
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindValue(lines_, section, key).has_value();
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    return FindValue(lines_, section, key).value_or(fallback);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t fallback) const {
    // The integer syntax takes "0x1F" and "$1F" as hexadecimal; "0x" alone
    // is not a number and gives the fallback.
    return StrToIntDef(ReadString(section, key, ""), fallback);
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key,
                           double fallback) const {
    double value = 0.0;
    return TryStrToFloat(ReadString(section, key, ""), value) ? value : fallback;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    modified_ = true;
    const auto range = FindSection(lines_, section);
    if (!range) {
        if (!lines_.empty() && !IsBlank(lines_.back())) lines_.emplace_back();
        lines_.push_back("[" + section + "]");
        lines_.push_back(key + "=" + value);
        return;
    }
    if (const auto index = FindKey(lines_, *range, key)) {
        std::string& line = lines_[*index];
        line = std::string(ParseKeyLine(line)->key) + "=" + value;  // the file's spelling of the key
        return;
    }
    const auto position = static_cast<std::ptrdiff_t>(AppendPosition(lines_, *range));
    lines_.insert(lines_.begin() + position, key + "=" + value);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    WriteString(section, key, FloatToStr(value));
}

void TIniFile::UpdateFile() {
    // CR LF: the files come from, and go back to, Windows machines.
    WriteFileAtomically(path_, JoinLines(lines_), "Unable to write to " + path_);
    modified_ = false;
}
