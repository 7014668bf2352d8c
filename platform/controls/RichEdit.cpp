/*
 * TRichLines keeps two parallel vectors, lines and tags, at the same length through every edit,
 * and calls changed_ after each change of the text. TRichEdit's callback bumps its revision,
 * notifies the view and fires OnChange. Reads outside the buffer give "" or kNoTag, while writes
 * out of range throw std::out_of_range. TRichEdit also gives views a bounded display form of each
 * line.
 */
#include "RichEdit.h"

#include <stdexcept>
#include <utility>

#include "StringList.h"

namespace {

// limit is inclusive: Insert passes Count so appending is allowed, while Set and Delete pass Count
// - 1, which rejects every index on an empty buffer.
void CheckIndex(int index, int limit) {
    if (index < 0 || index > limit) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

std::string TRichLines::Line(int index) const { return LineRef(index); }

const std::string& TRichLines::LineRef(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (index < 0 || index >= Count()) return none;
    return lines_[static_cast<size_t>(index)];
}

void TRichLines::Set(int index, const std::string& text) {
    CheckIndex(index, Count() - 1);
    std::vector<std::string> parts = SplitLines(text);
    if (parts.size() <= 1) {
        lines_[static_cast<size_t>(index)] = parts.empty() ? std::string() : parts[0];
    } else {
        const int tag = tags_[static_cast<size_t>(index)];
        lines_.erase(lines_.begin() + index);
        lines_.insert(lines_.begin() + index, parts.begin(), parts.end());
        tags_.insert(tags_.begin() + index, parts.size() - 1, tag);
    }
    changed_();
}

void TRichLines::Add(const std::string& text) { Insert(Count(), text); }

void TRichLines::Insert(int index, const std::string& text) {
    CheckIndex(index, Count());
    std::vector<std::string> parts = SplitLines(text);
    // Insert therefore always adds at least one line.
    if (parts.empty()) parts.emplace_back();  // Add("") adds one empty line
    lines_.insert(lines_.begin() + index, parts.begin(), parts.end());
    // New lines carry no tag.
    tags_.insert(tags_.begin() + index, parts.size(), kNoTag);
    changed_();
}

void TRichLines::Delete(int index) {
    CheckIndex(index, Count() - 1);
    lines_.erase(lines_.begin() + index);
    tags_.erase(tags_.begin() + index);
    changed_();
}

void TRichLines::Clear() {
    // Clearing an empty buffer fires no change.
    if (lines_.empty()) return;
    lines_.clear();
    tags_.clear();
    changed_();
}

int TRichLines::Tag(int index) const {
    if (index < 0 || index >= Count()) return kNoTag;
    return tags_[static_cast<size_t>(index)];
}

void TRichLines::SetTag(int index, int tag) {
    CheckIndex(index, Count() - 1);
    // No changed_: a tag is not part of the text, so the view and Revision stay as they were.
    tags_[static_cast<size_t>(index)] = tag;
}

std::string TRichLines::Text() const { return JoinLines(lines_); }

void TRichLines::SetText(const std::string& text) { Assign(SplitLines(text)); }

void TRichLines::Assign(std::vector<std::string> lines) { Replace(std::move(lines)); }

std::vector<std::string> TRichLines::Replace(std::vector<std::string> lines) {
    // The swap hands the old lines back without copying them; all tags are reset.
    std::swap(lines_, lines);
    tags_.assign(lines_.size(), kNoTag);
    changed_();
    return lines;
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

WholeFile TRichLines::AsFile(const std::string& path) const { return TextFile(path, Text()); }

std::string TRichEdit::ShownLine(int index) const {
    if (index < 0 || index >= lines_.Count()) return "";
    const std::string& line = lines_[index];
    if (line.size() <= kShownLineBytes) return line;
    size_t cut = kShownLineBytes;
    // UTF-8 continuation bytes are 10xxxxxx: back off to a character's start.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + "\xE2\x80\xA6";
}

bool TRichEdit::LineShownWhole(int index) const {
    // Out-of-range indices count as whole, matching the "" ShownLine gives for them.
    return index < 0 || index >= lines_.Count() || lines_[index].size() <= kShownLineBytes;
}

void TRichEdit::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    NotifyView();
}

void TRichEdit::LinesChanged() {
    // The revision is raised before the view is told, so the view reads the new value.
    ++revision_;
    NotifyView();
    Fire(OnChange);
}
