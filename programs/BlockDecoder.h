#pragma once
// The steps of the block decoder, one file each: the active line's letters,
// the G codes, the axis and spindle words, and the read-ahead of the next
// line. Every letter acts as it is met, so a word that fails leaves the
// words before it acted and nothing after it decoded.
#include <cstdint>
#include <optional>
#include <string>

#include "BlockCheck.h"
#include "ModalState.h"

class TVRunMDI;
class AxisMoves;
class MachineInterface;

namespace decoder {

// A G or M value as the number it acts by: nearest integer, a half to the
// even neighbour ("1.5" is 2, "0.5" is 0).
int64_t RoundedCode(const std::string& valueText);

// The axis index 0..3 of an address letter X, Y, Z, A, or -1.
int AxisOfLetter(char letter);

// A '#' at 0-based `index` starts an assignment at the line's start or after
// any character below 'A'; after a letter it belongs to that letter's value.
bool StartsAssignment(const std::string& line, size_t index);

// G code `code` of the active block (GCodes.cpp).
void ActOnGCode(TVRunMDI& mdi, MachineInterface& machine, int64_t code);
// G80 as the current console reads it.
void EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine);
// A level of `axis` in mm as its register shows it: in program units,
// rounded to 4 decimals.
std::string LevelText(const AxisMoves& machine, int axis, long double mm);

// Axis word of the active block (AxisWords.cpp).
void ActOnAxisWord(TVRunMDI& mdi, AxisMoves& machine, int axis, const std::string& value);

// Words with a check or an effect beyond their register (SpindleAndFeedWords.cpp).
void ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine, const std::string& value);
void ActOnFeedWord(TVRunMDI& mdi, const std::string& value);

// How the block check reads this console's lines: its edition's comments and
// the unit of its X axis.
BlockReading ReadingOf(TVRunMDI& mdi);

// Next-block registers from queue line 1 (NextLineReader.cpp). A line that
// the block check refuses is not read ahead: its end point is the active
// block's, and it is refused, with its own reason, when it becomes active.
void ReadAheadNextLine(TVRunMDI& mdi);

// What the queued lines behind the active block say about its end, read as
// the next line is read (axis words and G codes outside comments; only
// G90/G91 and the motion codes act). Nothing is written and nothing raises:
// a value that does not convert, or a line the block check refuses, ends the
// look there, and fails when its own line is read.
struct QueueAhead {
    MotionMode nextMotionMode = MotionMode::Rapid;  // the motion mode the next block runs in
    int axisLine = 0;  // queue index of the first line behind the active one naming an axis; 0: none
    double axisUnits[kAxisCount] = {};  // that line's end point in program units
    // That line names no axis: under G02/G03 a centre word of its plane makes
    // it a full circle from where the active block ends, read as the line
    // with the plane's axis words at that point would be.
    bool circleWhereActiveEnds = false;
    Plane circlePlane = Plane::XY;
};
QueueAhead ReadQueueAhead(TVRunMDI& mdi);

}  // namespace decoder
