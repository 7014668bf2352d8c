/*
 * Reads offset text as a sum of signed terms, scanning from the right. Characters from '.' to '@',
 * which include the digits, extend the current term; a '+' or '-' that is not part of an exponent
 * closes it. EvaluateOffsetText adds the terms, and OffsetTextRefusal runs only the same split.
 */
#include "OffsetExpression.h"

#include <cstdint>
#include <string_view>

#include "NumberText.h"
#include "Rounding.h"

namespace {

bool IsTermCharacter(char c) { return c >= 0x2E && c <= 0x40; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsMantissaEnd(char c) { return IsDigit(c) || c == '.'; }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// Whether the character at `at` belongs to an exponent "E[+-]digits" that
// follows a mantissa; `right` is the term read so far to its right.
bool IsExponentPart(std::string_view chain, size_t at, std::string_view right) {
    const char c = chain[at];
    if (c == 'E') {
        const std::string_view digits = !right.empty() && (right[0] == '+' || right[0] == '-') ? right.substr(1) : right;
        return at >= 1 && IsMantissaEnd(chain[at - 1]) && AllDigits(digits);
    }
    if (c == '+' || c == '-') return at >= 2 && chain[at - 1] == 'E' && IsMantissaEnd(chain[at - 2]) && AllDigits(right);
    return false;
}

}  // namespace

std::string EvaluateOffsetText(const std::string& text) {
    if (text.empty()) return "0";
    // A leading term character gets a '+' in front, so the first term is closed like the others:
    // "1.5-2" becomes "+1.5-2".
    const std::string chain = IsTermCharacter(text[0]) ? "+" + text : text;
    const std::string_view view(chain);
    long double sum = 0;
    size_t termEnd = chain.size();  // the term is chain[at + 1, termEnd)
    for (size_t at = chain.size(); at-- > 0;) {
        const std::string_view term = view.substr(at + 1, termEnd - at - 1);
        // In "+1E-3" the '-' and the 'E' are skipped as exponent parts, because '1' comes before
        // the 'E' and "3" is all digits, so "1E-3" stays one term.
        if (IsTermCharacter(chain[at]) || IsExponentPart(view, at, term)) continue;
        if (chain[at] == '+') sum += StrToFloat(std::string(term));
        if (chain[at] == '-') sum -= StrToFloat(std::string(term));
        termEnd = at;
    }
    // Example: 1.23456 becomes 12345.6, which rounds to 12346 ten-thousandths, that is 1.2346.
    const int64_t tenThousandths = RoundHalfEven(sum * 10000);
    return FloatToStr(tenThousandths / 10000.0L);
}

std::string OffsetTextRefusal(const std::string& text) {
    const size_t end = text.find_last_not_of(" \t");
    if (end == std::string::npos) return "is not a number";
    const std::string typed = text.substr(0, end + 1);
    const std::string chain = IsTermCharacter(typed[0]) ? "+" + typed : typed;
    const std::string_view view(chain);
    size_t termEnd = chain.size();
    for (size_t at = chain.size(); at-- > 0;) {
        const std::string_view term = view.substr(at + 1, termEnd - at - 1);
        if (IsTermCharacter(chain[at]) || IsExponentPart(view, at, term)) continue;
        // Any other character, such as a letter that is not an exponent 'E', refuses the text; an
        // empty result means the text is accepted.
        if (chain[at] != '+' && chain[at] != '-') return "is not a number";
        termEnd = at;
    }
    return "";
}
