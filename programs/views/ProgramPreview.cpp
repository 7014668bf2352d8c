/*
 * Walks the loaded program one step at a time and draws each step's move into the shared drawing,
 * reading each line the way the run would. Each step first refuses what the run would refuse, then
 * takes the start point from one line and the mode, plane, arc words and pen target from the next.
 * Rapids only place the pen, feeds draw and may add contour text, and arcs become chords planned
 * by PlanPreviewArc. Mode, plane, arc words and start point carry over between steps, and
 * StopProgram ends both the chord loop and the walk.
 */
#include "ProgramPreview.h"

#include "Errors.h"
#include "PreviewArc.h"
#include "Rounding.h"

namespace {

// Values of the contour text: 3 decimals, a half to the even neighbour.
double ThreeDecimals(double value) {
    // Example: 0.0625 becomes 62.5, which rounds to the even 62, giving 0.062; the product is
    // formed in long double before rounding.
    return static_cast<double>(RoundHalfEven(static_cast<long double>(value) * 1000) / 1000.0L);
}

// Clears a flag however the scope is left.
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag_;
};

}  // namespace

void ProgramPreview::PreviewProgram() {
    if (PreviewActive) return;
    PreviewIndex = 0;
    PreviewCount = host_.ProgramLineCount();
    host_.ClearContourText();
    text_.Restart();
    PreviewMode = MotionMode::Rapid;
    PreviewActive = true;
    stopRequested_ = false;
    // Clears PreviewActive even when a refused line throws out of the loop, so a later walk is not
    // turned away.
    const ClearOnExit endOfWalk(PreviewActive);
    host_.PrepareViews();
    // The index runs to PreviewCount inclusive, so the last steps read lines past the end, which
    // the host gives as empty.
    while (PreviewIndex <= PreviewCount && !stopRequested_) {
        PreviewLine();
        ++PreviewIndex;
        // Lets the window handle Stop and other clicks between steps; a Stop sets stopRequested_,
        // and the loop ends before the next step.
        host_.ProcessMessages();
    }
    PreviewActive = false;
    // The pens go back to the machine's work position, so the live trace carries on from there and
    // not from the preview's last point.
    host_.MoveToCurrent();
}

void ProgramPreview::StopProgram() {
    PreviewIndex = PreviewCount;
    stopRequested_ = true;
}

void ProgramPreview::PreviewLine() {
    RadiusGiven = false;
    openingMark_ = closingMark_ = false;
    const std::string start = host_.ProgramLine(PreviewIndex);
    const std::string drawn = host_.ProgramLine(PreviewIndex + 1);
    // Only the first start line is checked here; every later start line was already checked the
    // step before, as that step's drawn line.
    if (PreviewIndex == 0) RefuseAsTheRun(start);
    RefuseAsTheRun(drawn);
    ReadStartPoint(start);
    ReadDrawnLine(drawn);
    // The run refuses an arc by radius without an axis word (no circle is
    // given): the drawing ends where the run would stop.
    if (IsArc(PreviewMode) && RadiusGiven && !drawnLineNamesAxis_) {
        StopProgram();
        return;
    }
    DrawMove();
}

void ProgramPreview::RefuseAsTheRun(const std::string& line) {
    const BlockReading reading{rules_->RunReadsParenComments(), host_.Unit()};
    if (const std::optional<std::string> refusal = BlockRefusal(line, reading)) throw Exception(*refusal);
}

void ProgramPreview::ReadStartPoint(const std::string& line) {
    rules_->ScanOutsideComments(line, [&](char c, size_t i) {
        switch (c) {
        // Axes not named keep the previous start value; G words on this line were already applied
        // when it was the drawn line.
        case 'X': PreviewStartX = rules_->ReadNumber(line, i); break;
        case 'Y': PreviewStartY = rules_->ReadNumber(line, i); break;
        case 'Z': PreviewStartZ = rules_->ReadNumber(line, i); break;
        case 'I':
        case 'J':
        case 'K': rules_->ReadNumber(line, i); break;  // read, and so checked, but not used
        default: break;
        }
    });
}

void ProgramPreview::ReadDrawnLine(const std::string& line) {
    drawnLineNamesAxis_ = false;
    for (bool& named : drawnLineNamesCentre_) named = false;
    rules_->ScanOutsideComments(line, [&](char c, size_t i) {
        // The flags come from the letter alone, apart from reading its number; A counts as an axis
        // although its number is not read.
        if (c == 'X' || c == 'Y' || c == 'Z' || c == 'A') drawnLineNamesAxis_ = true;
        if (c >= 'I' && c <= 'K') drawnLineNamesCentre_[c - 'I'] = true;
        switch (c) {
        case 'G': ReadGWord(line, i); break;
        case 'T': RoundHalfEven(rules_->ReadNumber(line, i)); break;  // checked, not used
        case 'I': ArcI = rules_->ReadNumber(line, i); break;
        case 'J': ArcJ = rules_->ReadNumber(line, i); break;
        case 'K': ArcK = rules_->ReadNumber(line, i); break;
        case 'R':
            ArcR = rules_->ReadNumber(line, i);
            // Whether R counts depends on the mode at the moment R is read: after a G1 line, 'G2
            // X10 R5' sets RadiusGiven but 'R5 G2 X10' does not.
            if (IsArc(PreviewMode)) RadiusGiven = true;
            break;
        case 'X': drawing_.PenX = rules_->ReadNumber(line, i); break;
        case 'Y': drawing_.PenY = rules_->ReadNumber(line, i); break;
        case 'Z': drawing_.PenZ = rules_->ReadNumber(line, i); break;
        default: break;
        }
    });
}

void ProgramPreview::ReadGWord(const std::string& line, size_t letter) {
    // The marks compare the mode before this word with its motion, and each G word overwrites
    // both, so in 'G0 G1' after a feed only openingMark_ ends up set.
    const int64_t n = RoundHalfEven(rules_->ReadNumber(line, letter));
    const std::optional<MotionMode> motion = PathMotionOfCode(n);
    openingMark_ = PreviewMode == MotionMode::Rapid && motion == MotionMode::Feed;
    closingMark_ = PreviewMode == MotionMode::Feed && motion == MotionMode::Rapid;
    if (motion) {
        PreviewMode = *motion;
    } else if (const std::optional<Plane> plane = PlaneOfCode(n)) {
        PreviewPlane = *plane;
    }
}

void ProgramPreview::DrawMove() {
    switch (PreviewMode) {
    case MotionMode::Rapid:
        drawing_.DrawMoveTo(drawing_.PenX, drawing_.PenY, drawing_.PenZ);
        if (host_.MakeContourText() && closingMark_) text_.CloseBlock();
        break;
    case MotionMode::Feed:
        drawing_.DrawLineTo(drawing_.PenX, drawing_.PenY, drawing_.PenZ);
        if (host_.MakeContourText()) {
            if (openingMark_) text_.OpenBlock();
            text_.AddPoint(ThreeDecimals(drawing_.PenX), ThreeDecimals(drawing_.PenY), ThreeDecimals(drawing_.PenZ));
        }
        break;
    // Arc modes: the plane's axis index picks an axis in X, Y, Z and also its centre word in I, J,
    // K.
    default:
        // As the run: a line without an axis word or a centre word of its
        // plane (F, S, M or T words, a comment, the empty lines read past
        // the end) starts no arc.
        if (drawnLineNamesAxis_ || drawnLineNamesCentre_[AxesOf(PreviewPlane).first] ||
            drawnLineNamesCentre_[AxesOf(PreviewPlane).second]) {
            PreviewArc();
        }
        break;
    }
}

void ProgramPreview::PreviewArc() {
    const int direction = ArcSense(PreviewMode, PreviewPlane);
    const PlaneAxes axes = AxesOf(PreviewPlane);
    const double start[3] = {PreviewStartX, PreviewStartY, PreviewStartZ};
    const double end[3] = {drawing_.PenX, drawing_.PenY, drawing_.PenZ};
    const double offset[3] = {ArcI, ArcJ, ArcK};
    const PreviewArcPlan plan =
        PlanPreviewArc(direction, start[axes.first], start[axes.second], end[axes.first], end[axes.second],
                       offset[axes.first], offset[axes.second], RadiusGiven, ArcR);
    // The angle starts at the start point and each chord adds direction times Step; the last
    // straight line then closes onto the exact end point, which is the whole arc when Chords is 0.
    double angle = plan.Angle;
    for (int64_t chord = 0; chord < plan.Chords; ++chord) {
        // The wait runs window messages, so a Stop pressed meanwhile is seen right after it and
        // leaves the arc partly drawn.
        host_.ChordWait();
        if (stopRequested_) return;
        angle += direction * plan.Step;
        double point[3];
        point[axes.normal] = end[axes.normal];  // a helix's third axis at its end value
        PreviewArcPoint(plan, angle, point[axes.first], point[axes.second]);
        drawing_.DrawLineTo(point[0], point[1], point[2]);
    }
    drawing_.DrawLineTo(end[0], end[1], end[2]);
}
