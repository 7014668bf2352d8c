#pragma once
// How the earlier edition's program preview reads a line: a letter's number
// is every character below 'A' after it, blanks skipped, and a '(' right
// after a ')' opens no comment.
#include "PreviewRules.h"

class KolvarPreviewRules : public PreviewRules {
public:
    // "X 10" reads 10; "X10(" does not convert.
    double ReadNumber(const std::string& line, size_t letter) const override;
    // The edition's run gives '(' and ')' no meaning.
    bool RunReadsParenComments() const override { return false; }
    // The '(' is tested before the end of the comment that a ')' right
    // before it closes, so "(a)(X5 ok)" reads X5. A ';' outside a comment
    // makes the rest of the line one.
    void ScanOutsideComments(const std::string& line, const Visit& visit) const override;
};
