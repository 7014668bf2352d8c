#pragma once
// A block error of a run names the program line it stopped at: the line's
// number as the program editor counts it (from 1), the start of its text,
// then the reason: Line 12 "G0 Z 10": the reason.
#include <cstddef>
#include <string>

#include "Errors.h"

// An error whose text already names its line: every step it passes on its
// way out of the run lets it through unchanged.
class LineNamedError : public Exception {
public:
    using Exception::Exception;
};

// A message quotes at most this many characters of a line, so that a huge
// line costs the error box and the status line no more than a short one.
constexpr size_t kQuotedLineChars = 80;

// The line as a message quotes it: its first kQuotedLineChars characters
// (never half a UTF-8 character) followed by "..." when it is longer, and no
// blanks or line-break characters at its end.
std::string QuotedLineText(const std::string& line);

// Line <lineNumber> "<quoted text>": <reason>
std::string LineNamedMessage(int lineNumber, const std::string& line, const std::string& reason);
