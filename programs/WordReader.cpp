// ReadWordValue: the text of a word's value, or the value of the variable it
// names. The text is not converted here; each user converts it where it
// acts, so a bad value fails at the word that uses it.
#include "WordReader.h"

#include "BlockCheck.h"
#include "NumberText.h"
#include "RunMDI.h"

std::string CollectValueText(const std::string& line, size_t from) {
    size_t end = from;
    while (end < line.size() && IsValueChar(line[end])) ++end;
    return from < line.size() ? line.substr(from, end - from) : std::string();
}

std::string TVRunMDI::ReadWordValue(const std::string& line, int letterPos) {
    // letterPos is 1-based, so line[letterPos] is the character after the letter.
    const size_t next = static_cast<size_t>(letterPos);
    if (next < line.size() && line[next] == '#') {
        const int32_t number = WordInteger(CollectValueText(line, next + 1));
        return FloatToStr(ReadVariable(number));
    }
    return CollectValueText(line, next);
}
