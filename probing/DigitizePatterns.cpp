// The three digitizing patterns built on the walk: one contour in a chosen
// plane, a surface as parallel vertical profiles, and horizontal contours
// level by level down to where a downward probe at the start touches. Each
// writes its files through the digitized-file writers and finishes them
// however it ends, a Reset or a HOLD included.
#include <cmath>
#include <limits>
#include <numbers>

#include "AxisMoves.h"
#include "NumberText.h"
#include "VDigitize.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;
constexpr double kPi = std::numbers::pi;
constexpr double kUnchanged = std::numeric_limits<double>::quiet_NaN();
// The multiple pattern's approach: far enough to meet any part on the table.
constexpr double kApproachReachMm = 20000;

digitized_files::Point TouchPointNow(const AxisMoves& m) { return {m.TouchPoint(0), m.TouchPoint(1), m.TouchPoint(2)}; }

}  // namespace

double TVDigitize::InitialAngleRadians() const { return StrToFloat(InitAngle.Text()) * kPi / 180; }

// ---- the writers, with what the window holds ----

void TVDigitize::WriteHeaders() {
    Files().WriteHeaders(SurfaceRunning || MultipleRunning, Zsafe.Text(), TouchPointNow(Moves()));
}

void TVDigitize::StartContourBlock() {
    const char* compensation = nullptr;
    const bool contourPattern = !SurfaceRunning && !MultipleRunning;
    if (contourPattern && AddOffset.Checked()) {
        if (CW.Checked()) compensation = "G41";
        else if (CCW.Checked()) compensation = "G42";
    }
    Files().StartContourBlock(compensation, TouchPointNow(Moves()));
}

void TVDigitize::EndContourBlock() { Files().EndContourBlock(ProgName.Text()); }
void TVDigitize::WriteRapidLines() { Files().WriteRapidLines(TouchPointNow(Moves())); }
void TVDigitize::FinishDigitizedFiles() { Files().FinishDigitizedFiles(ProgName.Text()); }

// ---- one contour ----

void TVDigitize::RunContour() {
    // The start position, for the cutter-compensation line.
    Moves().LatchTouchPoint();
    WriteHeaders();
    StartContourBlock();
    ProbeAngle = InitialAngleRadians();
    if (XY.Checked()) FollowContour(kX, kY);
    if (XZ.Checked()) FollowContour(kX, kZ);
    if (YZ.Checked()) FollowContour(kY, kZ);
    EndContourBlock();
    FinishDigitizedFiles();
}

// ---- a surface ----

void TVDigitize::RunSurface() {
    StartX = PresentMm(kX);
    StartY = PresentMm(kY);
    EndX = StartX + Settings.Xsize;
    EndY = StartY + Settings.Ysize;
    SafeLevel = Settings.Zsafe;
    ZminLevel = Settings.Zmin;
    SurfaceRunning = true;
    // The header's start point is where Start found the probe.
    Moves().LatchTouchPoint();
    WriteHeaders();
    if (Xdir.Checked()) {
        while (SurfaceRunning && !Stopped()) SurfaceLine(kX, kY, StartX, EndY);
    }
    if (Ydir.Checked()) {
        while (SurfaceRunning && !Stopped()) SurfaceLine(kY, kX, StartY, EndX);
    }
    FinishDigitizedFiles();
}

// One profile along `along` at the present `across`, then back to the line's
// start at the safe level and on by the line spacing.
void TVDigitize::SurfaceLine(int along, int across, double startAlong, double endAcross) {
    ProbeAngle = 3 * kPi / 2;
    double plunge[kAxisCount] = {kUnchanged, kUnchanged, ZminLevel, kUnchanged};
    ProbingMove(plunge, ProbingFeed(4));
    MoveZTo(PresentMm(kZ) + Settings.AproachDist);
    if (Stopped()) return;
    WriteRapidLines();
    StartContourBlock();
    FollowContour(along, kZ);
    EndContourBlock();
    MoveZTo(SafeLevel);
    if (Stopped()) return;
    WriteRapidLines();
    double back[kAxisCount] = {kUnchanged, kUnchanged, kUnchanged, kUnchanged};
    back[along] = startAlong;
    PositioningMove(back);
    if (Stopped()) return;
    WriteRapidLines();
    double next[kAxisCount] = {kUnchanged, kUnchanged, kUnchanged, kUnchanged};
    next[across] = PresentMm(across) + Settings.LineDist;
    PositioningMove(next);
    if (Stopped()) return;
    if (PresentMm(across) > endAcross) SurfaceRunning = false;
}

// ---- contours level by level ----

void TVDigitize::RunMultipleContour() {
    StartX = PresentMm(kX);
    StartY = PresentMm(kY);
    const double startLevel = PresentMm(kZ);
    double level = startLevel;
    SafeLevel = Settings.Zsafe;
    ZminLevel = Settings.Zmin;
    MultipleRunning = true;
    Moves().LatchTouchPoint();
    WriteHeaders();
    while (MultipleRunning && !Stopped()) MultipleLevel(startLevel, level, Settings.LineDist);
    FinishDigitizedFiles();
}

// The contour at the level the probe is at, then back over the start and a
// probe down to one step below the level just walked: a touch there ends the
// pattern, raised to the safe level.
void TVDigitize::MultipleLevel(double startLevelMm, double& currentLevelMm, double levelStepMm) {
    ProbeAngle = InitialAngleRadians();
    ProbeInPlane(kX, kY, kApproachReachMm, ProbeAngle, ProbingFeed(3));
    PositionInPlane(kX, kY, Settings.AproachDist, ProbeAngle + kPi);
    if (Stopped()) return;
    StartContourBlock();
    FollowContour(kX, kY);
    EndContourBlock();
    MoveZTo(SafeLevel);
    if (Stopped()) return;
    WriteRapidLines();
    PositionInPlaneTo(kX, kY, {StartX, StartY});
    if (Stopped()) return;
    WriteRapidLines();
    MoveZTo(startLevelMm);
    if (Stopped()) return;
    WriteRapidLines();
    double down[kAxisCount] = {kUnchanged, kUnchanged, currentLevelMm - levelStepMm, kUnchanged};
    const bool touched = ProbingMove(down, ProbingFeed(4));
    if (Stopped()) return;
    if (touched) MultipleRunning = false;
    currentLevelMm = PresentMm(kZ);
    if (!MultipleRunning) MoveZTo(SafeLevel);
}
