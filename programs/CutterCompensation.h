#pragma once
// Cutter radius compensation of straight lines in a plane: where the tool
// centre goes at a line's end point, and the line's text with that point in
// place of its X and Y words. The line feeder compensates each line as it
// enters the block queue; the executor then runs the rewritten text.
#include <string>

struct PlanePoint {
    double x = 0, y = 0;
};

// The offset point of a compensated line's end p, between the segment from
// the line before (p0 -> p) and the segment of the line after (p -> p2):
// where the two segments' offsets, `radius` to the `side` (+1 left, -1
// right), meet on the corner's bisector. Where the path nearly turns back
// the point stays p. A line after which the path does not go on in the plane
// (p2 on p) counts as going straight on.
PlanePoint CornerOffsetPoint(PlanePoint p0, PlanePoint p, PlanePoint p2, int side, double radius);

// The offset point of the first compensated line: p moved `radius` square to
// the segment that follows it (or to its own, when p2 is on p).
PlanePoint StartOffsetPoint(PlanePoint p0, PlanePoint p, PlanePoint p2, int side, double radius);

// `line` without its X and Y words: a word runs from its letter up to the
// next upper-case letter or comment. Comments stay whole, and letters inside
// them neither start nor end a word.
std::string WithoutXYWords(const std::string& line);

// A coordinate as the rewritten line writes it: rounded to 4 decimals, in
// the general format ("8", "-0.6213"; never "-0").
std::string FourDecimals(double value);
