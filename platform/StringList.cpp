#include "StringList.h"

#include "Errors.h"
#include "Files.h"

namespace {

void CheckIndex(int index, int limit) {
    if (index < 0 || index > limit) {
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool lastLineWithoutBreak = end == std::string::npos;
        if (lastLineWithoutBreak) end = text.size();
        size_t lineEnd = end;
        if (!lastLineWithoutBreak && lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        lines.push_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string TStringList::Line(int index) const {
    if (index < 0 || index >= Count()) return "";
    return lines_[static_cast<size_t>(index)];
}

void TStringList::Insert(int index, const std::string& line) {
    CheckIndex(index, Count());
    lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
}

void TStringList::LoadFromFile(const std::string& path) {
    std::string content;
    if (!ReadWholeFile(path, content)) throw EInOutError("Cannot open file \"" + path + "\"");
    SetText(content);
}

void TStringList::SaveToFile(const std::string& path) const {
    WriteFileAtomically(path, Text(), "Cannot create file \"" + path + "\"");
}
