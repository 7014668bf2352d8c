#pragma once
// Lines of text as the program text and the rich edits keep them: LF, CR LF
// and a lone CR each end a line, and a final line break does not make an
// extra empty line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Files.h"

// A text file as SaveToFile writes it, with the error that names it, for
// saving it with others as one set.
WholeFile TextFile(const std::string& path, std::string text);

// Splits text into lines by the rules above.
std::vector<std::string> SplitLines(std::string_view text);

// The same for a text that arrives in pieces (a file read a piece at a
// time): a line may run on from one piece into the next, and a CR that ends
// one piece pairs with an LF that starts the next.
class LineSplitter {
public:
    void Add(std::string_view piece);
    // The lines, with a last one that has no line end.
    std::vector<std::string> Finish();

private:
    std::vector<std::string> lines_;
    std::string unended_;          // the start of a line that runs on into the next piece
    bool pieceEndedInCr_ = false;  // an LF that starts the next piece ends no line of its own
};

// The lines as one text, each followed by CR LF (as the platform saved them).
std::string JoinLines(const std::vector<std::string>& lines);

// The lines of a text file; a UTF-8 byte-order mark at its start is not part
// of the first line. False when the file cannot be read. The file is read
// pieceBytes at a time (at least 3, the mark's length).
constexpr std::size_t kTextFilePieceBytes = 65536;
bool ReadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                       std::size_t pieceBytes = kTextFilePieceBytes);

class TStringList {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
    std::string& operator[](int index) { return lines_[static_cast<size_t>(index)]; }
    // Line k, or "" outside the list.
    std::string Line(int index) const;

    void Add(const std::string& line) { lines_.push_back(line); }
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear() { lines_.clear(); }

    // Whole text, each line followed by CR LF on saving (as the platform did).
    std::string Text() const { return JoinLines(lines_); }
    void SetText(const std::string& text) { lines_ = SplitLines(text); }

    void LoadFromFile(const std::string& path);  // EInOutError when unreadable
    void SaveToFile(const std::string& path) const;  // all or nothing; EInOutError
    // What SaveToFile writes, for saving the list with others as one set.
    WholeFile AsFile(const std::string& path) const;

    std::vector<std::string>& Lines() { return lines_; }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};
