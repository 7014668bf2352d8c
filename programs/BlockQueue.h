#pragma once
// The block queue's depth, and scanning a program line as the decoder does:
// a comment runs from '(' through the next ')', and the character after the
// ')' is read again; a ';' outside one makes the rest of the line a comment.
#include <functional>
#include <string>

// The machine cycle feeds program lines while the block queue holds fewer
// than this (under cutter compensation and tool changes it may hold more).
constexpr int kQueueLinesAhead = 8;

// Calls `word` with every character outside comments and its 1-based position.
void ForEachWordOutsideComments(const std::string& line, const std::function<void(char letter, int pos)>& word);
// The same with the call made directly, for scans in every block.
template <typename Word>
void ForEachCharacterOutsideComments(const std::string& line, Word&& word) {
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A comment runs from '(' through the next ')': the character after
        // the ')' is read again.
        if (i > 0 && line[i - 1] == ')') inComment = false;
        if (line[i] == '(') inComment = true;
        if (inComment) continue;
        if (line[i] == ';') return;
        word(line[i], static_cast<int>(i) + 1);
    }
}
// Calls `act` with every character that the decoder acts on when the line
// runs, and its 1-based position: outside comments, and nothing after an
// assignment until a ')' has been passed. A '#' reaches `act` only where it
// starts an assignment; one after a letter is part of that word's value.
// For an edition without comments the scan ends at the first '(', as the
// line feeder reads such lines, and nothing after an assignment is read.
void ForEachDecodedChar(const std::string& line, bool commentsRecognised,
                        const std::function<void(char c, int pos)>& act);
