#include "RichEdit.h"

#include <stdexcept>

#include "StringList.h"

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        size_t lineEnd = end;
        if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        lines.push_back(text.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

std::string TRichLines::Line(int index) const {
    if (index < 0 || index >= Count()) return "";
    return lines_[static_cast<size_t>(index)];
}

void TRichLines::Set(int index, const std::string& text) {
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    std::vector<std::string> parts = SplitLines(text);
    if (parts.size() <= 1) {
        lines_[static_cast<size_t>(index)] = parts.empty() ? std::string() : parts[0];
    } else {
        lines_.erase(lines_.begin() + index);
        lines_.insert(lines_.begin() + index, parts.begin(), parts.end());
    }
    changed_();
}

void TRichLines::Add(const std::string& text) { Insert(Count(), text); }

void TRichLines::Insert(int index, const std::string& text) {
    if (index < 0 || index > Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    std::vector<std::string> parts = SplitLines(text);
    if (parts.empty()) parts.emplace_back();  // Add("") adds one empty line
    lines_.insert(lines_.begin() + index, parts.begin(), parts.end());
    changed_();
}

void TRichLines::Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    lines_.erase(lines_.begin() + index);
    changed_();
}

void TRichLines::Clear() {
    if (lines_.empty()) return;
    lines_.clear();
    changed_();
}

std::string TRichLines::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TRichLines::SetText(const std::string& text) { Assign(SplitLines(text)); }

void TRichLines::Assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    changed_();
}

void TRichLines::LoadFromFile(const std::string& path) {
    TStringList file;
    file.LoadFromFile(path);
    Assign(std::move(file.Lines()));
}

void TRichLines::SaveToFile(const std::string& path) const {
    TStringList file;
    file.Lines() = lines_;
    file.SaveToFile(path);
}

void TRichEdit::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    NotifyView();
}

void TRichEdit::LinesChanged() {
    ++revision_;
    NotifyView();
    Fire(OnChange);
}
