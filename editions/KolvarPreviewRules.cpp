/*
 * Reads word numbers and walks the characters outside comments for the earlier edition's program
 * preview.
 */
#include "KolvarPreviewRules.h"

#include "NumberText.h"

double KolvarPreviewRules::ReadNumber(const std::string& line, size_t letter) const {
    // Characters are gathered until one at or above 'A', such as the next letter, so "X1.5Y2"
    // gives 1.5 for X.
    std::string number;
    // A ';' begins a comment, which ends the number too.
    for (size_t i = letter + 1; i < line.size() && line[i] < 'A' && line[i] != ';'; ++i) {
        if (line[i] != ' ') number += line[i];
    }
    return StrToFloat(number);
}

void KolvarPreviewRules::ScanOutsideComments(const std::string& line, const Visit& visit) const {
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '(') inComment = true;
        if (i > 0 && line[i - 1] == ')') inComment = false;
        if (!inComment && line[i] == ';') return;
        if (!inComment) visit(line[i], i);
    }
}
