// The check of a whole block before any of its words acts. It reads the line
// as the decoder will (comments, the rest of a line after an assignment) and
// walks it once: every word's value is looked at once, so a line of many
// megabytes costs a single pass and its message quotes a short part of it.
#include "BlockCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors.h"
#include "NumberText.h"
#include "Rounding.h"

namespace {

constexpr const char* kAddressLetters = "NGFMTDSRQPHIJKXYZA";
constexpr const char* kForeignAxes = "BCUVW";
constexpr size_t kQuotedMWords = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAddressLetter(char c) { return IsUpper(c) && std::strchr(kAddressLetters, c) != nullptr; }
bool IsForeignAxis(char c) { return IsUpper(c) && std::strchr(kForeignAxes, c) != nullptr; }
// The characters a decoded value is made of ('+' to '9').
bool IsValueChar(char c) { return c >= '+' && c <= '9'; }
// What makes a letter a word rather than free text: a digit, a sign, a
// point or a variable reference right after it.
bool StartsValue(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == '#'; }

// The G numbers the decoder acts on.
bool ActedOnByDecoder(int64_t g) {
    switch (g) {
        case 0: case 1: case 2: case 3: case 4: case 10: case 17: case 18: case 19: case 28:
        case 40: case 41: case 42: case 43: case 44: case 49: case 53: case 54: case 55: case 56:
        case 57: case 58: case 61: case 64: case 80: case 81: case 82: case 83: case 84: case 85:
        case 86: case 87: case 88: case 90: case 91: case 92: case 98: case 99: case 183: case 192:
            return true;
        default: return false;
    }
}

// G numbers of other dialects that ask only for what the console always
// does: feed per minute, spindle in rpm, no polar coordinates, no scaling,
// no rotation. They are passed over.
bool AlwaysInForce(int64_t g) { return g == 94 || g == 97 || g == 15 || g == 50 || g == 69; }

const char* UnitName(ProgramUnit unit) {
    switch (unit) {
        case ProgramUnit::Millimetre: return "millimetres";
        case ProgramUnit::Inch: return "inches";
        default: return "neither millimetres nor inches";
    }
}

// G20 (inch) and G21 (mm) only state the unit the console works in.
std::optional<std::string> UnitRefusal(int64_t g, ProgramUnit unit) {
    const ProgramUnit asked = g == 20 ? ProgramUnit::Inch : ProgramUnit::Millimetre;
    if (asked == unit) return std::nullopt;
    return "G" + IntToStr(g) + " asks for " + UnitName(asked) + ", but this console works in " + UnitName(unit) +
           " (the X axis's Convert)";
}

// The G word `word` ("G73", "G38.2") of value `value`, by the code the
// decoder rounds it to.
std::optional<std::string> GCodeRefusal(const std::string& word, double value, ProgramUnit unit) {
    const std::string refused = word + " is not part of this console's dialect";
    if (!(std::fabs(value) < 1e6)) return refused;
    const int64_t g = RoundHalfEven(value);
    if (ActedOnByDecoder(g) || AlwaysInForce(g)) return std::nullopt;
    if (g == 20 || g == 21) return UnitRefusal(g, unit);
    return refused;
}

// One pass over the decoded part of the line.
class Checker {
public:
    Checker(const std::string& line, const BlockReading& reading)
        : line_(line), reading_(reading), end_(BlockEnd(line, reading.parenComments)) {}

    std::optional<std::string> Run() {
        bool inComment = false;
        bool skipping = false;  // after an assignment, up to a ')'
        for (size_t i = 0; i < end_ && !refusal_; ++i) {
            const char c = line_[i];
            if (!reading_.parenComments && c == '(') break;
            if (reading_.parenComments && i > 0 && line_[i - 1] == ')') inComment = skipping = false;
            if (reading_.parenComments && c == '(') inComment = true;
            if (inComment || skipping) continue;
            if (c == '/' && reading_.blockSkip) {
                skipping = true;
                continue;
            }
            if (c == '#') {
                if (i == 0 || static_cast<unsigned char>(line_[i - 1]) < 'A') {
                    CheckAssignment(i);
                    skipping = true;
                }
                continue;
            }
            i = CheckLetter(i);
        }
        if (!refusal_ && mCount_ > 1) refusal_ = TooManyMWords();
        // Other dialects set offsets with G10 L...; here G10 is the probe
        // move, which would drive to the block's X and Y.
        if (!refusal_ && probeMove_ && lWord_)
            refusal_ = "G10 with an L word sets offsets in other dialects; on this console G10 is the probe move";
        return refusal_;
    }

private:
    // A letter at `at`; returns the index of the last character it used.
    size_t CheckLetter(size_t at) {
        const char c = line_[at];
        const bool followed = at + 1 < end_ && StartsValue(line_[at + 1]);
        if (IsLower(c) && followed && IsAddressLetter(static_cast<char>(c - 'a' + 'A'))) {
            refusal_ = "the word " + Quoted(at, WordEnd(at)) + " is written in lower case; address letters are capitals";
            return at;
        }
        if (IsForeignAxis(c) && followed) {
            refusal_ = "the word " + Quoted(at, WordEnd(at)) + " names an axis this machine does not have";
            return at;
        }
        if (c == 'L' && followed) lWord_ = true;
        if (!IsAddressLetter(c)) return at;
        return CheckWord(at);
    }

    // The value of an address word: a variable reference or a number that
    // the decoder reads whole.
    size_t CheckWord(size_t at) {
        const char letter = line_[at];
        const std::string name = std::string("the ") + letter + " word";
        if (at + 1 < end_ && line_[at + 1] == '#') {
            const size_t digitsEnd = ValueEnd(at + 2);
            int32_t number = 0;
            if (!TryStrToInt(line_.substr(at + 2, digitsEnd - (at + 2)), number))
                refusal_ = name + " " + Quoted(at, digitsEnd) + " names no variable by its number";
            return digitsEnd == at + 2 ? at + 1 : digitsEnd - 1;
        }
        const size_t valueEnd = ValueEnd(at + 1);
        if (!HasDigit(at + 1, valueEnd)) {
            refusal_ = name + " has no value";
            return valueEnd == at + 1 ? at : valueEnd - 1;
        }
        if (HasExponent(valueEnd)) {
            refusal_ = name + " " + Quoted(at, ExponentEnd(valueEnd)) +
                       " is written with an exponent; numbers are written out in full";
            return valueEnd - 1;
        }
        double value = 0;
        if (!TryStrToFloat(line_.substr(at + 1, valueEnd - (at + 1)), value)) {
            refusal_ = name + " " + Quoted(at, valueEnd) + " is not a number";
            return valueEnd - 1;
        }
        if (letter == 'G') refusal_ = GCodeRefusal(ShortText(at, valueEnd), value, reading_.unit);
        // The line feeder reads G and D as whole numbers and stops the run at
        // any other: "G1.5" never reaches the decoder, which would round it.
        int32_t whole = 0;
        if (!refusal_ && (letter == 'G' || letter == 'D') &&
            !TryStrToInt(line_.substr(at + 1, valueEnd - (at + 1)), whole))
            refusal_ = name + " " + Quoted(at, valueEnd) + " is not a whole number";
        if (letter == 'G' && !refusal_ && RoundHalfEven(value) == 10) probeMove_ = true;
        if (letter == 'M' && mCount_++ < kQuotedMWords) mWords_.push_back(Quoted(at, valueEnd));
        return valueEnd - 1;
    }

    // An assignment's value is read up to its first character that is not
    // a value character too: an exponent would be cut off.
    void CheckAssignment(size_t hash) {
        size_t i = hash + 1;
        while (i < end_ && IsDigit(line_[i])) ++i;
        while (i < end_ && line_[i] == ' ') ++i;
        if (i >= end_ || line_[i] != '=' || i + 1 >= end_ || line_[i + 1] == '#') return;
        const size_t valueEnd = ValueEnd(i + 1);
        if (valueEnd > i + 1 && HasExponent(valueEnd))
            refusal_ = "the assignment " + Quoted(hash, ExponentEnd(valueEnd)) +
                       " is written with an exponent; numbers are written out in full";
    }

    bool HasDigit(size_t from, size_t to) const {
        for (size_t i = from; i < to; ++i) {
            if (IsDigit(line_[i])) return true;
        }
        return false;
    }

    // The end of the word whose letter stands at `at`, a variable reference's too.
    size_t WordEnd(size_t at) const {
        return at + 1 < end_ && line_[at + 1] == '#' ? ValueEnd(at + 2) : ValueEnd(at + 1);
    }

    size_t ValueEnd(size_t from) const {
        size_t i = from;
        while (i < end_ && IsValueChar(line_[i])) ++i;
        return i;
    }

    // An 'e' or 'E' right after a value, followed by a digit or a sign.
    bool HasExponent(size_t valueEnd) const {
        if (valueEnd + 1 >= end_) return false;
        const char e = line_[valueEnd];
        const char after = line_[valueEnd + 1];
        return (e == 'e' || e == 'E') && (IsDigit(after) || after == '+' || after == '-');
    }
    size_t ExponentEnd(size_t valueEnd) const { return ValueEnd(valueEnd + 1); }

    std::string TooManyMWords() const {
        std::string names;
        for (size_t n = 0; n < mWords_.size(); ++n) names += (n ? ", " : "") + mWords_[n];
        if (mCount_ > mWords_.size()) names += ", ...";
        return "the block holds " + IntToStr(static_cast<int64_t>(mCount_)) + " M words (" + names +
               "); a block acts on one";
    }

    // The characters [from, to) as a message shows a word, without copying
    // more of them than it shows.
    std::string ShortText(size_t from, size_t to) const {
        return ShortWord(line_.substr(from, std::min(to - from, kQuotedWordLength + 1)));
    }
    std::string Quoted(size_t from, size_t to) const { return "\"" + ShortText(from, to) + "\""; }

    const std::string& line_;
    const BlockReading& reading_;
    const size_t end_;
    std::optional<std::string> refusal_;
    std::vector<std::string> mWords_;  // the first ones, quoted
    size_t mCount_ = 0;
    bool probeMove_ = false;  // a G10 word
    bool lWord_ = false;      // an L word
};

}  // namespace

ProgramUnit ProgramUnitOfConvert(double convertX) {
    if (convertX == 1.0) return ProgramUnit::Millimetre;
    // As the unit display: a stored 25.4 lies a little below 25.4L.
    if (convertX > 25.3999L && convertX < 25.400001L) return ProgramUnit::Inch;
    return ProgramUnit::Other;
}

size_t BlockEnd(const std::string& line, bool parenComments) {
    bool inComment = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (parenComments && i > 0 && line[i - 1] == ')') inComment = false;
        if (parenComments && line[i] == '(') inComment = true;
        if (!inComment && line[i] == ';') return i;
    }
    return line.size();
}

std::string BlockText(const std::string& line, bool parenComments) {
    return line.substr(0, BlockEnd(line, parenComments));
}

std::optional<std::string> BlockRefusal(const std::string& line, const BlockReading& reading) {
    return Checker(line, reading).Run();
}

std::string ShortWord(const std::string& word) {
    if (word.size() <= kQuotedWordLength) return word;
    return word.substr(0, kQuotedWordLength) + "...";
}

int32_t WordInteger(const std::string& text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError("'" + ShortWord(text) + "' is not a valid integer value");
    return value;
}

double WordFloat(const std::string& text) {
    double value = 0;
    if (!TryStrToFloat(text, value)) throw EConvertError("'" + ShortWord(text) + "' is not a valid floating point value");
    return value;
}

std::string QuotedWord(const std::string& word) { return "\"" + ShortWord(word) + "\""; }

std::string WordNumber(const std::string& text) {
    double value = 0;
    if (text.find_first_of("eE") == std::string::npos || !TryStrToFloat(text, value) || !(std::fabs(value) < 1e15))
        return text;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15f", value);
    std::string full = digits;
    while (full.back() == '0') full.pop_back();
    if (full.back() == '.') full.pop_back();
    return full == "-0" ? "0" : full;
}
