#pragma once
// A multi-line text control used as a line buffer (the loaded program, the
// error list, the block queue). Lines follow the string list's rules: LF,
// CR LF and a lone CR end a line, a final line break makes no extra empty
// line, and a text with line breaks added as one line becomes several lines.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Control.h"
#include "Files.h"

class TRichLines {
public:
    explicit TRichLines(std::function<void()> changed) : changed_(std::move(changed)) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
    // Line k, or "" outside the buffer.
    std::string Line(int index) const;
    // The same without a copy; valid until the lines change.
    const std::string& LineRef(int index) const;
    void Set(int index, const std::string& text);  // EListError style: out of range throws

    void Add(const std::string& text);
    void Insert(int index, const std::string& text);  // index 0..Count
    void Delete(int index);
    void Clear();

    // Each line followed by CR LF.
    std::string Text() const;
    void SetText(const std::string& text);
    void Assign(std::vector<std::string> lines);
    // Assign that hands back the lines it replaced, so that the caller
    // decides where a big buffer is freed.
    std::vector<std::string> Replace(std::vector<std::string> lines);
    const std::vector<std::string>& All() const { return lines_; }

    // A number carried with each line wherever inserts and deletes move it
    // (the block queue keeps the program line each block came from there).
    // Lines start without one; the parts of a line split on its line breaks
    // share its number; replacing the whole text drops them all.
    static constexpr int kNoTag = -1;
    int Tag(int index) const;  // kNoTag outside the buffer
    void SetTag(int index, int tag);  // EListError style: out of range throws

    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;
    // What SaveToFile writes, for saving the buffer with others as one set.
    WholeFile AsFile(const std::string& path) const;

private:
    std::vector<std::string> lines_;
    std::vector<int> tags_;  // one per line
    std::function<void()> changed_;
};

class TRichEdit : public TControl {
public:
    explicit TRichEdit(TControl* parent = nullptr, std::string name = {})
        : TControl(parent, std::move(name)), lines_([this] { LinesChanged(); }) {}

    TRichLines& Lines() { return lines_; }
    const TRichLines& Lines() const { return lines_; }

    // What a view shows of line k: a line longer than kShownLineBytes is cut
    // there (never inside a UTF-8 character) and ends in "…", so that a huge
    // line costs a view no more than a short one. Such a line is not edited
    // in the view, which could only give back its shortened text; the line
    // itself always stays whole.
    static constexpr size_t kShownLineBytes = 1000;
    std::string ShownLine(int index) const;
    bool LineShownWhole(int index) const;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    TNotifyEvent OnChange;

    // Counts every change of the lines, so that a view can tell whether what
    // it shows is current without comparing text.
    unsigned long long Revision() const { return revision_; }

private:
    void LinesChanged();

    TRichLines lines_;
    bool readOnly_ = false;
    unsigned long long revision_ = 0;
};
