/*
 * Scans forward from the character after the letter while NumberCharacter holds, then hands that
 * substring, which may be empty, to StrToFloat.
 */
#include "PreviewWords.h"

#include "NumberText.h"

namespace {

bool NumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.' || c == '/';
}

}  // namespace

double ReadPreviewNumber(const std::string& line, size_t letter) {
    size_t end = letter + 1;
    while (end < line.size() && NumberCharacter(line[end])) ++end;
    return StrToFloat(line.substr(letter + 1, end - (letter + 1)));
}
