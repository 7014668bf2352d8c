#pragma once
// The program preview's own small reading of a program line: letters and
// the numbers right after them, outside parenthesised comments. It knows
// nothing of the interpreter's dialect.
#include <cstddef>
#include <string>

// The number written right after the letter at `letter`: the characters
// '+', ',', '-', '.', '/' and digits that follow it, converted. A blank or
// any other character ends it; an empty or malformed number raises the
// conversion error ("'' is not a valid floating point value").
double ReadPreviewNumber(const std::string& line, size_t letter);

// Calls visit(character, position) for each character outside comments: a
// '(' opens a comment that ends after the next ')', a ';' outside one makes
// the rest of the line a comment; a line always starts outside a comment.
template <class Visit>
void ScanOutsideComments(const std::string& line, Visit&& visit) {
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inComment) {
            if (c == ')') inComment = false;
            continue;
        }
        if (c == '(') {
            inComment = true;
            continue;
        }
        if (c == ';') return;
        visit(c, i);
    }
}
