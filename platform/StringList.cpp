#include "StringList.h"

#include <algorithm>

#include "Errors.h"
#include "Files.h"

namespace {

void CheckIndex(int index, int limit) {
    if (index < 0 || index > limit) {
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    const size_t size = text.size();
    // The next LF and CR at or after `start`; size when there is none. Each
    // is searched again only once passed, so a file without any LF (CR-only
    // ends) is still scanned once.
    const auto next = [&](char c, size_t from) { return std::min(text.find(c, from), size); };
    size_t nextLf = next('\n', 0);
    size_t nextCr = next('\r', 0);
    size_t start = 0;
    while (start < size) {
        if (nextLf < start) nextLf = next('\n', start);
        if (nextCr < start) nextCr = next('\r', start);
        const size_t end = std::min(nextLf, nextCr);
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end == nextCr && start < size && text[start] == '\n') ++start;  // CR LF is one end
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

bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines) {
    std::string content;
    if (!ReadWholeFile(path, content)) return false;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view text = content;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    lines = SplitLines(text);
    return true;
}

void TStringList::LoadFromFile(const std::string& path) {
    if (!ReadTextFileLines(path, lines_)) throw EInOutError("Cannot open file \"" + path + "\"");
}

void TStringList::SaveToFile(const std::string& path) const {
    WriteFileAtomically(path, Text(), "Cannot create file \"" + path + "\"");
}
