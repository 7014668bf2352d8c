#include "CutterCompensation.h"

#include "BlockCheck.h"

#include <cmath>

#include "CheckedMath.h"
#include "Errors.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "PathGeometry.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
// Turns between about 168.5 and 191.5 degrees: the offsets would meet far
// off the path.
constexpr double kNearlyReversing = 0.1;
constexpr int kX = 0, kY = 1;
constexpr int kPrevious = 0, kCurrent = 1, kNext = 2;  // the feeder's points

bool SamePoint(PlanePoint a, PlanePoint b) { return a.x == b.x && a.y == b.y; }

double Direction(PlanePoint from, PlanePoint to) { return PointAngle(from.x, to.x, from.y, to.y); }

// Where the path goes on after p; the line's own direction when it does not
// go on in the plane: a null segment points nowhere.
double OutgoingDirection(PlanePoint p0, PlanePoint p, PlanePoint p2) {
    return SamePoint(p, p2) ? Direction(p0, p) : Direction(p, p2);
}

PlanePoint Moved(PlanePoint p, double angle, double distance) {
    return {p.x + std::cos(angle) * distance, p.y + std::sin(angle) * distance};
}

// A word whose value the feeder could not know ahead (FeedVariables): its
// line, or a line between, runs only after the feeder has offset it.
[[noreturn]] void RefuseNotKnownAhead(const std::string& word) {
    throw Exception(word + " with G41/G42: not known until the line runs");
}

double PointCoordinate(char letter, const std::string& text) {
    if (!text.empty() && text[0] == '#') RefuseNotKnownAhead(letter + text);
    return StrToFloat(text);
}

}  // namespace

PlanePoint CornerOffsetPoint(PlanePoint p0, PlanePoint p, PlanePoint p2, int side, double radius) {
    const double in = Direction(p0, p);
    const double out = OutgoingDirection(p0, p, p2);
    // The counter-clockwise turn at p, 0 to 2 pi.
    double turn = out - in;
    if (turn > kTwoPi) turn -= kTwoPi;
    if (turn < 0) turn += kTwoPi;
    // Square to the mean direction of travel, on the compensated side; the
    // two branches keep it so when the directions wrap past 0.
    const bool keepsSide = (out >= in && turn < kPi) || (out < in && turn >= kPi);
    double offset = (in + out) / 2 + (keepsSide ? side : -side) * kHalfPi;
    if (offset < 0) offset += kTwoPi;
    if (offset > kTwoPi) offset -= kTwoPi;
    const double halfTurnCos = std::fabs(std::cos(turn / 2));
    if (halfTurnCos <= kNearlyReversing) return p;
    return Moved(p, offset, radius / halfTurnCos);
}

PlanePoint StartOffsetPoint(PlanePoint p0, PlanePoint p, PlanePoint p2, int side, double radius) {
    return Moved(p, OutgoingDirection(p0, p, p2) + side * kHalfPi, radius);
}

std::string WithoutXYWords(const std::string& line) {
    std::string rest;
    bool inWord = false;
    bool inComment = false;
    // A ';' comment stays as written.
    const size_t end = BlockEnd(line, true);
    for (size_t i = 0; i < end; ++i) {
        const char c = line[i];
        // A comment runs from '(' through the next ')', as the decoder reads it.
        if (i > 0 && line[i - 1] == ')') inComment = false;
        if (c == '(') {
            inComment = true;
            inWord = false;
        }
        if (!inComment && c >= 'A' && c <= 'Z') inWord = c == 'X' || c == 'Y';
        if (!inWord) rest += c;
    }
    return rest + line.substr(end);
}

std::string FourDecimals(double value) {
    // The rounded integer has no sign of zero, so neither has the text.
    return FloatToStr(RoundHalfEven(static_cast<long double>(value) * 10000) * 0.0001L);
}

// The fed line enters the queue with its end point offset by the cutter
// radius; a line that does not move in X or Y keeps its words, and so does
// every line outside the XY plane, where nothing is offset.
void TVRunMDI::CompensateLine() {
    MachineInterface& m = Machine();
    const std::string line = m.ProgramText(m.ProgramLine());
    const bool firstLine = FeederModal.compStart;
    FeederModal.compStart = false;
    if (FeederModal.plane != Plane::XY) {
        editMDI.Lines().Add(line);
        return;
    }
    auto point = [this](int which) {
        return PlanePoint{PointCoordinate('X', FeedPoints[kX][which]), PointCoordinate('Y', FeedPoints[kY][which])};
    };
    const PlanePoint p0 = point(kPrevious), p = point(kCurrent), p2 = point(kNext);
    // Program units, as the points are.
    const double radius = static_cast<double>(CheckedDiv(m.CutterRadius(), m.Parameters().Axis[kX].Convert));
    std::string text = WithoutXYWords(line);
    if (!SamePoint(p, p0)) {
        if (!FeedRadiusWord.empty()) RefuseNotKnownAhead(FeedRadiusWord);
        const int side = SignOf(FeederModal.compSide);
        const PlanePoint q = firstLine ? StartOffsetPoint(p0, p, p2, side, radius)
                                       : CornerOffsetPoint(p0, p, p2, side, radius);
        text = "X" + FourDecimals(q.x) + "Y" + FourDecimals(q.y) + text;
    }
    editMDI.Lines().Add(text);
}
