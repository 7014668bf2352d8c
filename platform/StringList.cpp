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

// A line that ran across pieces, sized to fit: the buffer that collected its
// start keeps its spare room for the next such line.
std::string Joined(const std::string& start, std::string_view rest) {
    std::string line;
    line.reserve(start.size() + rest.size());
    line.append(start).append(rest);
    return line;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    LineSplitter splitter;
    splitter.Add(text);
    return splitter.Finish();
}

void LineSplitter::Add(std::string_view piece) {
    const size_t size = piece.size();
    if (size == 0) return;
    size_t start = 0;
    if (pieceEndedInCr_ && piece[0] == '\n') start = 1;  // the second half of a CR LF
    pieceEndedInCr_ = false;
    // The next LF and CR at or after `start`; size when there is none. Each
    // is searched again only once passed, so a piece without any LF (CR-only
    // ends) is still scanned once.
    const auto next = [&](char c, size_t from) { return std::min(piece.find(c, from), size); };
    size_t nextLf = next('\n', start);
    size_t nextCr = next('\r', start);
    while (start < size) {
        if (nextLf < start) nextLf = next('\n', start);
        if (nextCr < start) nextCr = next('\r', start);
        const size_t end = std::min(nextLf, nextCr);
        if (end == size) {
            unended_.append(piece.substr(start));
            return;
        }
        if (unended_.empty()) {
            lines_.emplace_back(piece.substr(start, end - start));
        } else {
            lines_.push_back(Joined(unended_, piece.substr(start, end - start)));
            unended_.clear();
        }
        start = end + 1;
        if (end != nextCr) continue;
        if (start == size) pieceEndedInCr_ = true;
        else if (piece[start] == '\n') ++start;  // CR LF is one end
    }
}

std::vector<std::string> LineSplitter::Finish() {
    if (!unended_.empty()) lines_.push_back(Joined(unended_, {}));
    unended_ = std::string();
    pieceEndedInCr_ = false;
    return std::move(lines_);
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

// Read a piece at a time rather than whole and then split: for a program of
// a million lines the whole text's copy was 34 MB more to fault in beside
// the lines themselves, and about a sixth of the time.
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, size_t pieceBytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    LineSplitter splitter;
    bool first = true;
    // Every piece but the last is whole, so the first holds a mark entire.
    const bool read = ReadFileInPieces(path, std::max(pieceBytes, kByteOrderMark.size()), [&](std::string_view piece) {
        if (first && piece.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            piece.remove_prefix(kByteOrderMark.size());
        first = false;
        splitter.Add(piece);
    });
    if (!read) return false;
    lines = splitter.Finish();
    return true;
}

void TStringList::LoadFromFile(const std::string& path) {
    if (!ReadTextFileLines(path, lines_)) throw EInOutError("Cannot open file \"" + path + "\"");
}

void TStringList::SaveToFile(const std::string& path) const {
    const WholeFile file = AsFile(path);
    WriteFileAtomically(file.path, file.content, file.errorText);
}

WholeFile TStringList::AsFile(const std::string& path) const { return TextFile(path, Text()); }

WholeFile TextFile(const std::string& path, std::string text) {
    return {path, std::move(text), "Cannot create file \"" + path + "\""};
}
