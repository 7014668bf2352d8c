#pragma once
// The steps of the block decoder, one file each: the active line's letters,
// the G codes, the axis and spindle words, and the read-ahead of the next
// line. Every letter acts as it is met, so a word that fails leaves the
// words before it acted and nothing after it decoded.
#include <cstdint>
#include <string>

class TVRunMDI;
class TControl_Unit;

namespace decoder {

// A G or M value as the number it acts by: nearest integer, a half to the
// even neighbour ("1.5" is 2, "0.5" is 0).
int64_t RoundedCode(const std::string& valueText);

// The axis index 0..3 of an address letter X, Y, Z, A, or -1.
int AxisOfLetter(char letter);

// G code `code` of the active block (GCodes.cpp).
void ActOnGCode(TVRunMDI& mdi, TControl_Unit& console, int64_t code);

// Axis word of the active block (AxisWords.cpp).
void ActOnAxisWord(TVRunMDI& mdi, TControl_Unit& console, int axis, const std::string& value);

// Words with a check or an effect beyond their register (SpindleAndFeedWords.cpp).
void ActOnSpindleWord(TVRunMDI& mdi, TControl_Unit& console, const std::string& value);
void ActOnFeedWord(TVRunMDI& mdi, const std::string& value);

// Next-block registers from queue line 1 (NextLineReader.cpp).
void ReadAheadNextLine(TVRunMDI& mdi);

}  // namespace decoder
