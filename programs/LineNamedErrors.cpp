#include "LineNamedErrors.h"

namespace {

bool IsTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte that continues a UTF-8 character (10xxxxxx).
bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters of text[0, end), "..." after a cut. Counts
// characters, not bytes: the cut falls before the first byte of the
// character past the limit.
std::string FirstCharacters(const std::string& text, size_t end, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < end; ++i) {
        if (ContinuesCharacter(text[i])) continue;
        if (++characters > limit) return text.substr(0, i) + "...";
    }
    return text.substr(0, end);
}

}  // namespace

std::string QuotedLineText(const std::string& line) {
    size_t end = line.size();
    while (end > 0 && IsTrailingBlank(line[end - 1])) --end;
    return FirstCharacters(line, end, kQuotedLineChars);
}

std::string LineNamedMessage(int lineNumber, const std::string& line, const std::string& reason) {
    return "Line " + std::to_string(lineNumber) + " \"" + QuotedLineText(line) + "\": " + reason;
}
