#pragma once
// What the console refuses of a program line before any of it acts: G codes
// outside the dialect, a unit the console does not work in, words it would
// otherwise pass over (lower-case address letters, axes this machine does not
// have), more than one M word, and values that are not numbers as the
// decoder reads them (empty, exponent, not a number; G and D not whole). The run checks every
// block with it before decoding, and the program preview stops drawing where
// the run would stop. The texts are plain reasons; whoever shows them may
// put the line in front.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The unit the console's programs are written in, by the X axis's Convert as
// the unit display reads it.
enum class ProgramUnit { Millimetre, Inch, Other };
ProgramUnit ProgramUnitOfConvert(double convertX);

struct BlockReading {
    // '(' opens a comment that the next ')' closes. Without comments the
    // line is read up to its first '(', as the line feeder of an edition
    // without comments reads it.
    bool parenComments = true;
    ProgramUnit unit = ProgramUnit::Millimetre;
    // "/ block skip" is ticked: a '/' skips the rest of the block as far as
    // the decoder skips it.
    bool blockSkip = false;
};

// Where the block of `line` ends: at its first ';' outside a parenthesised
// comment (everything after it is a comment), else at the line's end.
size_t BlockEnd(const std::string& line, bool parenComments);
// The line up to BlockEnd.
std::string BlockText(const std::string& line, bool parenComments);

// The reason the run refuses `line`, or none when it may be decoded.
std::optional<std::string> BlockRefusal(const std::string& line, const BlockReading& reading);

// A word as a message quotes it: its first 20 characters, "..." after a
// longer one, so that a huge word never makes a huge message.
std::string ShortWord(const std::string& word);
// The same in double quotes.
std::string QuotedWord(const std::string& word);
// StrToInt and StrToFloat for texts read from a program line: the same
// values and errors, the error quoting at most the text's first 20
// characters.
int32_t WordInteger(const std::string& text);
double WordFloat(const std::string& text);
constexpr size_t kQuotedWordLength = 20;

// A number's text as a program word may carry it: as it stands, or written
// out in full where it has an exponent (the general format writes tiny
// values so), which the check above refuses. For the blocks the console
// writes itself.
std::string WordNumber(const std::string& text);
