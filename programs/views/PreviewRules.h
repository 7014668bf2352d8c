#pragma once
// How one edition's program preview reads a line where the editions differ,
// chosen once at start-up and handed to the preview: where a letter's number
// ends and where comments lie. The base class reads as the current console
// does; an earlier edition overrides what it reads otherwise.
#include <cstddef>
#include <functional>
#include <string>

class PreviewRules {
public:
    using Visit = std::function<void(char character, size_t position)>;

    virtual ~PreviewRules() = default;
    // The number written right after the letter at `letter`; a text that
    // does not convert raises the conversion error.
    virtual double ReadNumber(const std::string& line, size_t letter) const;
    // Calls visit for each character of the line outside comments, in order.
    virtual void ScanOutsideComments(const std::string& line, const Visit& visit) const;
    // Whether the edition's run reads '(' to ')' as a comment, so that the
    // preview refuses the blocks the run refuses.
    virtual bool RunReadsParenComments() const { return true; }
};

// The current console's reading (PreviewWords.h).
const PreviewRules& CurrentPreviewRules();
