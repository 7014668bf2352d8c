// The digitizer against the simulated controller, with solids placed where
// the probe meets them: contours around a block and a cylinder, clockwise
// and counter-clockwise, that close with every point near the true outline;
// a surface over a step, and over parts deeper than its floor; contours
// level by level down a boss; the four files consistent with one another and
// the drawing read back by a DXF reader; the part program run by the
// console; a drawing that cannot be saved, which leaves the other files as
// they were; Stop/Save and a HOLD in the middle of a walk; Start pressed
// again while a pattern runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Files.h"
#include "NamedCases.h"
#include "NumberText.h"
#include "ProgramMachine.h"
#include "StringList.h"
#include "VDigitize.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;

struct Point3 {
    double x = 0, y = 0, z = 0;
};

sim::Solid Box(long double x1, long double x2, long double y1, long double y2, long double z1, long double z2) {
    sim::Solid box;
    box.kind = sim::SolidKind::Box;
    box.x1 = x1, box.x2 = x2, box.y1 = y1, box.y2 = y2, box.z1 = z1, box.z2 = z2;
    return box;
}

sim::Solid Boss(long double cx, long double cy, long double radius, long double bottom, long double top) {
    sim::Solid boss;
    boss.kind = sim::SolidKind::RoundBoss;
    boss.cx = cx, boss.cy = cy, boss.radius = radius, boss.bottom = bottom, boss.top = top;
    return boss;
}

sim::Solid Flat(long double top) {
    sim::Solid flat;
    flat.kind = sim::SolidKind::FlatSurface;
    flat.top = top;
    return flat;
}

// How far (x, y) lies from the outline of a box or a boss seen from above.
double DistanceToOutline(const sim::Solid& s, double x, double y) {
    if (s.kind == sim::SolidKind::RoundBoss)
        return std::fabs(std::hypot(x - static_cast<double>(s.cx), y - static_cast<double>(s.cy)) -
                         static_cast<double>(s.radius));
    const double x1 = static_cast<double>(s.x1), x2 = static_cast<double>(s.x2);
    const double y1 = static_cast<double>(s.y1), y2 = static_cast<double>(s.y2);
    const double dx = std::max({x1 - x, 0.0, x - x2}), dy = std::max({y1 - y, 0.0, y - y2});
    if (dx > 0 || dy > 0) return std::hypot(dx, dy);
    return std::min({x - x1, x2 - x, y - y1, y2 - y});
}

std::vector<std::string> SavedLines(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) return {};
    TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

std::vector<std::string> Words(const std::string& line, char separator) {
    std::vector<std::string> words;
    std::stringstream in(line);
    for (std::string word; std::getline(in, word, separator);) words.push_back(word);
    return words;
}

// The point list's points, "End, TXT" left out.
std::vector<Point3> TxtPoints(const std::vector<std::string>& lines) {
    std::vector<Point3> points;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line, ' ');
        if (w.size() != 3 || line == "End, TXT") continue;
        points.push_back({StrToFloat(w[0]), StrToFloat(w[1]), StrToFloat(w[2])});
    }
    return points;
}

// The part program's point lines "X.. Y.. Z..".
std::vector<Point3> NcPoints(const std::vector<std::string>& lines) {
    std::vector<Point3> points;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line, ' ');
        if (w.size() != 3 || line[0] != 'X') continue;
        points.push_back({StrToFloat(w[0].substr(1)), StrToFloat(w[1].substr(1)), StrToFloat(w[2].substr(1))});
    }
    return points;
}

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class Digitizing : public ProgramMachine {
protected:
    // Connected, the window shown and filled, the four files ticked and
    // named in the test's folder; PointDist, AproachDist 1, feed 500.
    TControl_Unit& StartDigitizing(const std::string& everyAxis = {}) {
        TControl_Unit& c = StartConnected({}, "1000", everyAxis);
        c.Digitize1Click();
        TVDigitize& w = *VDigitize;
        w.ProgName.SetText(Base());
        w.PointDist.SetText("1");
        w.AproachDist.SetText("1");
        w.ProveFeed.SetText("500");
        for (TCheckBox* box : {&w.CheckNC, &w.CheckMCL, &w.CheckDXF, &w.CheckTXT}) box->SetChecked(true);
        // A walk that went astray is stopped as an operator would, and fails.
        const auto began = std::chrono::steady_clock::now();
        WhenThen([began] { return std::chrono::steady_clock::now() - began > std::chrono::seconds(40); },
                 [this, &w] {
                     ranAway = true;
                     w.Save.Click();
                 });
        model.Log().Clear();
        return c;
    }

    bool ranAway = false;

    std::string Base() const { return dir.File("part"); }
    std::vector<std::string> Saved(const char* extension) const { return SavedLines(Base() + extension); }

    // The pattern has ended and left nothing running.
    void ExpectEnded(const TControl_Unit& c) {
        EXPECT_FALSE(ranAway) << "stopped after 40 s";
        const TVDigitize& w = *VDigitize;
        EXPECT_FALSE(w.ContourRunning || w.SurfaceRunning || w.MultipleRunning || w.PatternUnderWay());
        EXPECT_FALSE(c.Run.PositioningWaited());
        EXPECT_TRUE(c.Timer_Update.Enabled());
        EXPECT_TRUE(dialogs.shown.empty()) << (dialogs.shown.empty() ? "" : dialogs.shown.front().text);
    }

    // The four files are finished and tell the same points: the program and
    // the macro every touch after the first, the point list every touch
    // before the last, the drawing each segment between.
    std::vector<Point3> ExpectConsistentFiles(int contours) {
        const std::vector<std::string> nc = Saved(".NC"), mcl = Saved(".MCL"), dxf = Saved(".DXF"),
                                       txt = Saved(".TXT");
        EXPECT_EQ(nc.front(), "(nc file)");
        EXPECT_EQ(nc.back(), "M30");
        EXPECT_EQ(CountOf(mcl, "SPLINE[CE=0,"), contours);
        EXPECT_EQ(CountOf(mcl, "]"), contours);
        EXPECT_EQ(CountOf(dxf, "ENDSEC"), 1);
        EXPECT_EQ(dxf.back(), "EOF");
        EXPECT_EQ(txt.back(), "End, TXT");
        const std::vector<Point3> ncPoints = NcPoints(nc), txtPoints = TxtPoints(txt);
        EXPECT_EQ(ncPoints.size(), txtPoints.size());
        EXPECT_EQ(CountOf(dxf, "LINE"), static_cast<int>(ncPoints.size()));
        EXPECT_EQ(CountOf(mcl, "CL={") , contours);
        return txtPoints;
    }

    void ExpectNearOutline(const std::vector<Point3>& points, const sim::Solid& solid, double pointDist) {
        for (const Point3& p : points)
            EXPECT_LE(DistanceToOutline(solid, p.x, p.y), pointDist + 0.001) << p.x << " " << p.y;
    }
};

struct ContourCase {
    const char* name;
    sim::Solid solid;
    bool clockwise;
    bool sensorBoxLeftTicked;  // the "Sensor" box ticked and its keyboard ticks stopped
    const char* pointDist = "1";
    const char* aproachDist = "1";
};

class ContourAround : public Digitizing, public ::testing::WithParamInterface<ContourCase> {};

// The probe starts beside the part's -X face, probing toward +X; the walk
// goes round the part and closes near its first touch.
TEST_P(ContourAround, ClosesWithEveryPointWithinPointDistOfTheOutline) {
    const ContourCase& k = GetParam();
    model.AddSolid(k.solid);
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    if (!k.clockwise) w.CCW.SetChecked(true);
    w.PointDist.SetText(k.pointDist);
    w.AproachDist.SetText(k.aproachDist);
    if (k.sensorBoxLeftTicked) {
        c.Timer_key.SetEnabled(false);
        c.Pendant.TickTaken();
        c.Sensor.SetChecked(true);
    }
    w.Start.Click();

    ExpectEnded(c);
    const std::vector<Point3> points = ExpectConsistentFiles(1);
    ASSERT_GE(points.size(), 7u);
    const double pointDist = StrToFloat(k.pointDist);
    ExpectNearOutline(points, k.solid, pointDist);
    // Round the part: the points reach its far side.
    double farthestX = 0;
    for (const Point3& p : points) farthestX = std::max(farthestX, p.x);
    EXPECT_GT(farthestX, 10.5);
    // Closed near the first touch.
    const std::vector<Point3> nc = NcPoints(Saved(".NC"));
    const Point3& beforeLast = nc[nc.size() - 2];
    EXPECT_LT(std::fabs(beforeLast.x - points.front().x) + std::fabs(beforeLast.y - points.front().y),
              2 * pointDist);
    // Clockwise seen from above: the walk leaves the -X face toward +Y.
    EXPECT_EQ(points[3].y > points[0].y, k.clockwise);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ContourAround,
    ::testing::Values(ContourCase{"BlockClockwise", Box(1.5, 11.5, -5, 5, -20, 20), true, false},
                      ContourCase{"BlockCounterClockwise", Box(1.5, 11.5, -5, 5, -20, 20), false, false},
                      ContourCase{"CylinderClockwise", Boss(8.5, 0, 7, -20, 20), true, false},
                      ContourCase{"CylinderCounterClockwise", Boss(8.5, 0, 7, -20, 20), false, false},
                      // A walk that read the lagging box would take every
                      // step for an inside corner.
                      ContourCase{"BlockWithTheSensorBoxLeftTicked", Box(1.5, 11.5, -5, 5, -20, 20), true, true},
                      // Side steps longer than the approach pass outside
                      // corners by more than the probe reaches.
                      ContourCase{"LongBlockStepsTwiceTheApproach", Box(1.5, 13.5, -4, 4, -20, 20), true, false, "2",
                                  "1"},
                      ContourCase{"LongBlockCounterClockwiseStepsFiveTimesTheApproach", Box(1.5, 13.5, -4, 4, -20, 20),
                                  false, false, "5", "1"},
                      ContourCase{"CylinderStepsThreeTimesTheApproach", Boss(8.5, 0, 7, -20, 20), true, false, "3",
                                  "1"},
                      ContourCase{"BlockStepsAQuarterOfTheApproach", Box(1.5, 11.5, -5, 5, -20, 20), true, false, "0.5",
                                  "2"}),
    CaseName{});

// How far (x, z) lies from the profile of a floor at z -10 with a step up
// to z -6 at x 5.
double DistanceToStepProfile(double x, double z) {
    auto toSegment = [x, z](double x1, double z1, double x2, double z2) {
        const double dx = x2 - x1, dz = z2 - z1;
        const double t = std::clamp(((x - x1) * dx + (z - z1) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
        return std::hypot(x - (x1 + t * dx), z - (z1 + t * dz));
    };
    return std::min({toSegment(-100, -10, 5, -10), toSegment(5, -10, 5, -6), toSegment(5, -6, 100, -6)});
}

// Lines along X from Y 0, 0.5 and 1 (Y size 1, spacing 0.5), X size 10, over
// a floor with a step up at X 5: each profile goes over the step, taking
// its foot as an inside corner, and ends past X 10. Per line the program
// has its three rapid pairs: above the surface after the plunge, at the
// safe level, and back at the line's start.
TEST_F(Digitizing, ASurfaceOverAStepFollowsTheStepLineByLine) {
    model.AddSolid(Box(-100, 100, -100, 100, -30, -10));
    model.AddSolid(Box(5, 100, -100, 100, -10, -6));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    w.CheckSurface.SetChecked(true);
    const std::pair<TEdit*, const char*> settings[] = {
        {&w.Xsize, "10"}, {&w.Ysize, "1"}, {&w.LineDist, "0.5"}, {&w.Zmin, "-20"}, {&w.Zsafe, "5"}};
    for (const auto& [edit, text] : settings) edit->SetText(text);
    // A touch latched long before: the header must carry where Start found
    // the probe instead.
    c.Touch.LatchPoint(kX, 7);
    c.Touch.LatchPoint(kY, -3);
    w.Start.Click();

    ExpectEnded(c);
    const std::vector<Point3> points = ExpectConsistentFiles(3);
    const std::vector<std::string> nc = Saved(".NC");
    EXPECT_EQ(std::vector<std::string>(nc.begin(), nc.begin() + 3),
              (std::vector<std::string>{"(nc file)", "G00Z5", "X0Y0"}));
    int rapidPairs = 0;
    for (const std::string& line : nc) rapidPairs += line.rfind("G00X", 0) == 0;
    EXPECT_EQ(rapidPairs, 9);
    ASSERT_FALSE(points.empty());
    for (const Point3& p : points) EXPECT_LE(DistanceToStepProfile(p.x, p.z), 1.001) << p.x << " " << p.z;
    bool onTheFloor = false, onTheStep = false;
    for (const Point3& p : points) {
        onTheFloor |= p.x < 4 && std::fabs(p.z + 10) < 1e-9;
        onTheStep |= p.x > 6 && std::fabs(p.z + 6) < 1e-9;
    }
    EXPECT_TRUE(onTheFloor && onTheStep);
    EXPECT_EQ(points.back().y, 1);
    // Back at the safe level over the last line's start, one spacing on.
    EXPECT_EQ(model.Chip(kZ).Physical(), 5000);
    EXPECT_EQ(model.Chip(kX).Physical(), 0);
    EXPECT_EQ(model.Chip(kY).Physical(), 1500);
}

struct FloorCase {
    const char* name;
    std::vector<sim::Solid> solids;
    const char* zmin;
    const char* lineDist;
    double blockTop;  // z of a block the profile goes over, or NaN for none
};

class SurfaceFloor : public Digitizing, public ::testing::WithParamInterface<FloorCase> {};

// Where the part lies deeper than Z min, the profile follows the floor at Z
// min as if the part stood there: the plunge and every probe of the walk end
// on it as at a touch, and no Z target below it ever reaches the line. The
// points there lie exactly on the floor.
TEST_P(SurfaceFloor, NoPointAndNoZTargetBelowZmin) {
    const FloorCase& k = GetParam();
    for (const sim::Solid& solid : k.solids) model.AddSolid(solid);
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    w.CheckSurface.SetChecked(true);
    const std::pair<TEdit*, const char*> settings[] = {
        {&w.Xsize, "8"}, {&w.Ysize, "0.5"}, {&w.LineDist, k.lineDist}, {&w.Zmin, k.zmin}, {&w.Zsafe, "5"}};
    for (const auto& [edit, text] : settings) edit->SetText(text);
    w.Start.Click();

    ExpectEnded(c);
    const double floorMm = StrToFloat(k.zmin);
    const int32_t floorSteps = static_cast<int32_t>(std::ceil(floorMm * 1000));
    const std::vector<int32_t> z = DistinctTargets(kZ);
    ASSERT_FALSE(z.empty());
    EXPECT_GE(*std::min_element(z.begin(), z.end()), floorSteps);
    const std::vector<Point3> points = ExpectConsistentFiles(2);
    ASSERT_FALSE(points.empty());
    bool onTheFloor = false, onTheBlock = std::isnan(k.blockTop);
    for (const Point3& p : points) {
        EXPECT_GE(p.z, floorMm) << p.x << " " << p.z;
        onTheFloor |= p.z == static_cast<double>(floorSteps) / 1000;
        onTheBlock |= std::fabs(p.z - k.blockTop) < 1e-9;
    }
    EXPECT_TRUE(onTheFloor);
    EXPECT_TRUE(onTheBlock);
    for (const Point3& p : NcPoints(Saved(".NC"))) EXPECT_GE(p.z, floorMm) << p.x << " " << p.z;
    EXPECT_EQ(model.Chip(kZ).Physical(), 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, SurfaceFloor,
    ::testing::Values(FloorCase{"NothingAboveTheFloor", {}, "-20", "0.5", std::nan("")},
                      FloorCase{"TableBelowTheFloor", {Box(-100, 100, -100, 100, -40, -30)}, "-20", "0.5",
                                std::nan("")},
                      // Up the block's near face, over it, and down its far
                      // face to the floor again.
                      FloorCase{"BlockStandingInAPocketDeeperThanTheFloor",
                                {Box(-100, 100, -100, 100, -40, -30), Box(3, 5, -100, 100, -30, -15)}, "-20", "0.5",
                                -15},
                      // A floor between two steps of the axis: the targets
                      // stay on the step above it.
                      FloorCase{"FloorBetweenSteps", {Box(-100, 100, -100, 100, -40, -30)}, "-20.0004", "0.5",
                                std::nan("")}),
    CaseName{});

// A boss on a table at Z -7, the probe beside it at Z 0: contours at Z 0,
// -3 and -6, then the level step down to -9 meets the table and the probe
// goes up to the safe level.
TEST_F(Digitizing, MultipleContoursGoDownABossUntilALevelStepTouches) {
    const sim::Solid boss = Boss(8.5, 0, 7, -7, 20);
    model.AddSolid(boss);
    model.AddSolid(Flat(-7));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    w.CheckMultiple.SetChecked(true);
    w.LineDist.SetText("3");
    w.Zsafe.SetText("25");
    w.Start.Click();

    ExpectEnded(c);
    const std::vector<Point3> points = ExpectConsistentFiles(3);
    ExpectNearOutline(points, boss, 1);
    // A level step that touches nothing ends by the move-end test, within
    // its few steps of the target.
    std::vector<double> levels;
    for (const Point3& p : points)
        if (levels.empty() || levels.back() != p.z) levels.push_back(p.z);
    ASSERT_EQ(levels.size(), 3u);
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(levels[static_cast<size_t>(n)], -3 * n, 0.002);
    EXPECT_EQ(model.Chip(kZ).Physical(), 25000);
}

// Runs `command` and gives what it printed; the exit status goes to `status`.
std::string Output(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
}

// The drawing opens in a real DXF reader: one LINE per segment between
// consecutive touches, on layer 1 in colour 3, at the walked points (the
// point list's), each ending where the next begins.
TEST_F(Digitizing, TheDrawingReadsBackInADxfReaderWithTheWalkedPoints) {
    model.AddSolid(Box(1.5, 6.5, -2.5, 2.5, -20, 20));
    TControl_Unit& c = StartDigitizing();
    VDigitize->Start.Click();
    ExpectEnded(c);
    const std::vector<Point3> touches = TxtPoints(Saved(".TXT"));
    const std::vector<Point3> ends = NcPoints(Saved(".NC"));
    ASSERT_GE(touches.size(), 7u);

    int status = 0;
    const std::string read =
        Output(std::string(DEBIAN_PYTHON) + " " + DXF_READER + " '" + Base() + ".DXF' 2>&1", status);
    ASSERT_EQ(status, 0) << read;
    std::vector<std::string> lines = Words(read, '\n');
    ASSERT_EQ(lines.size(), touches.size()) << read;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = Words(lines[n], ' ');
        ASSERT_EQ(w.size(), 8u) << lines[n];
        EXPECT_EQ(w[0], "1");
        EXPECT_EQ(w[1], "3");
        const double read6[6] = {StrToFloat(w[2]), StrToFloat(w[3]), StrToFloat(w[4]),
                                 StrToFloat(w[5]), StrToFloat(w[6]), StrToFloat(w[7])};
        const double walked[6] = {touches[n].x, touches[n].y, touches[n].z, ends[n].x, ends[n].y, ends[n].z};
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(read6[i], walked[i]) << "LINE " << n << " value " << i;
        if (n + 1 < touches.size()) {
            EXPECT_DOUBLE_EQ(ends[n].x, touches[n + 1].x);
        }
    }
}

// The part program of a contour loads and runs in the console: the machine
// ends at its last point, the part taken off the table first.
TEST_F(Digitizing, ThePartProgramRunsInTheConsole) {
    model.AddSolid(Box(1.5, 6.5, -2.5, 2.5, -20, 20));
    TControl_Unit& c = StartDigitizing();
    VDigitize->Start.Click();
    ExpectEnded(c);
    const std::vector<Point3> points = NcPoints(Saved(".NC"));
    ASSERT_FALSE(points.empty());
    model.ClearSolids();

    dialogs.fileAnswers.push_back(Base() + ".NC");
    c.LoadFile1Click();
    ASSERT_EQ(c.Program_list.Lines()[0], "(nc file)");
    ASSERT_TRUE(RunToTheEnd(c));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_LE(std::abs(model.Chip(kX).Physical() - std::lround(points.back().x * 1000)), 1);
    EXPECT_LE(std::abs(model.Chip(kY).Physical() - std::lround(points.back().y * 1000)), 1);
    // Every point was a target on the way.
    const std::vector<int32_t> xs = DistinctTargets(kX);
    for (const Point3& p : points)
        EXPECT_NE(std::find(xs.begin(), xs.end(), std::lround(p.x * 1000)), xs.end()) << p.x;
}

// A digitized file that cannot be written stops the pattern with the file
// error; nothing stays running, so neither the surface's Z floor nor the
// latch at every move end outlives it, and the console goes on.
TEST_F(Digitizing, AFileErrorEndsThePatternWithNothingLeftRunning) {
    model.AddSolid(Box(-100, 100, -100, 100, -30, -10));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    w.CheckSurface.SetChecked(true);
    const std::pair<TEdit*, const char*> settings[] = {
        {&w.Xsize, "2"}, {&w.Ysize, "0"}, {&w.LineDist, "1"}, {&w.Zmin, "-20"}, {&w.Zsafe, "5"}};
    for (const auto& [edit, text] : settings) edit->SetText(text);
    w.ProgName.SetText(dir.File("no-such-folder/part"));
    w.Start.Click();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown.front().text.find("no-such-folder/part.NC"), std::string::npos)
        << dialogs.shown.front().text;
    dialogs.shown.clear();
    ExpectEnded(c);
    EXPECT_FALSE(c.BelowSurfaceFloor());
    // The same walk into a folder that exists runs to its end.
    w.ProgName.SetText(Base());
    w.Start.Click();
    ExpectEnded(c);
    ExpectConsistentFiles(1);
}

struct RefusedDrawingCase {
    const char* name;
    bool earlierSet;  // a walk saved the four files before
    void (*refuse)(const std::string& drawingPath);
};

void FolderInPlaceOf(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
}

void ReadOnlyFile(const std::string& path) {
    if (!FileExists(path)) WriteFileAtomically(path, "old drawing\r\n", "cannot write the fixture");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
}

// Every name in the folder that begins with `prefix`, with the content of
// the files among them.
std::map<std::string, std::string> FolderContents(const std::string& folder, const std::string& prefix) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::string content;
        if (entry.is_regular_file()) ReadWholeFile(entry.path().string(), content);
        contents[entry.path().filename().string()] = content;
    }
    return contents;
}

class RefusedDrawing : public Digitizing, public ::testing::WithParamInterface<RefusedDrawingCase> {};

// The drawing, third of the four files, cannot be saved: one message names
// it, and the part program, the macro and the point list stay as the earlier
// walk saved them (finished, "M30" last), or are not there at all; no
// temporary file is left beside them. (Start itself saves the parameter
// file in the same folder.)
TEST_P(RefusedDrawing, NoFileOfTheSetChanges) {
    const RefusedDrawingCase& k = GetParam();
    model.AddSolid(Box(1.5, 6.5, -2.5, 2.5, -20, 20));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    if (k.earlierSet) {
        w.Start.Click();
        ExpectEnded(c);
        ExpectConsistentFiles(1);
        // The next walk goes round a larger block: other points.
        model.ClearSolids();
        model.AddSolid(Box(1.5, 9.5, -4, 4, -20, 20));
    }
    k.refuse(Base() + ".DXF");
    const std::map<std::string, std::string> before = FolderContents(dir.Path(), "part");
    w.Start.Click();

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown.front().text.find(Base() + ".DXF"), std::string::npos) << dialogs.shown.front().text;
    for (const char* other : {".NC", ".MCL", ".TXT"})
        EXPECT_EQ(dialogs.shown.front().text.find(Base() + other), std::string::npos) << dialogs.shown.front().text;
    dialogs.shown.clear();
    ExpectEnded(c);
    EXPECT_EQ(FolderContents(dir.Path(), "part"), before);
    if (k.earlierSet) {
        EXPECT_EQ(Saved(".NC").back(), "M30");
        EXPECT_EQ(Saved(".MCL").back(), "]");
    } else {
        for (const char* extension : {".NC", ".MCL", ".TXT"}) EXPECT_FALSE(FileExists(Base() + extension)) << extension;
    }
    if (FileExists(Base() + ".DXF")) std::filesystem::permissions(Base() + ".DXF", std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedDrawing,
    ::testing::Values(RefusedDrawingCase{"FolderInPlaceOfTheDrawingOverAnEarlierSet", true, FolderInPlaceOf},
                      RefusedDrawingCase{"FolderInPlaceOfTheDrawingAtTheFirstSave", false, FolderInPlaceOf},
                      RefusedDrawingCase{"ReadOnlyDrawingOverAnEarlierSet", true, ReadOnlyFile},
                      RefusedDrawingCase{"ReadOnlyDrawingAtTheFirstSave", false, ReadOnlyFile}),
    CaseName{});

struct LostPartCase {
    const char* name;
    bool partAtStart;  // a block beside the probe, taken away once 8 points are written
    const char* message;
};

class LostPart : public Digitizing, public ::testing::WithParamInterface<LostPartCase> {};

// Where the probe finds nothing round it, the walk writes no point in the
// air and wanders no further: it stops where the probe stands with a
// message, and the files are finished with the touches made before.
TEST_P(LostPart, StopsWhereTheProbeStandsWithAMessage) {
    const LostPartCase& k = GetParam();
    const sim::Solid block = Box(1.5, 11.5, -5, 5, -20, 20);
    if (k.partAtStart) model.AddSolid(block);
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    int pointsWhenTakenAway = 0;
    size_t takenAwayAtRecord = 0;
    WhenThen([&w] { return w.DataTXT.Lines().Count() >= 8; },
             [&] {
                 pointsWhenTakenAway = w.DataTXT.Lines().Count();
                 takenAwayAtRecord = model.Log().Records().size();
                 model.ClearSolids();
             });
    w.Start.Click();

    EXPECT_EQ(c.Edit1.Text(), k.message);
    ExpectEnded(c);
    ExpectConsistentFiles(1);
    const std::vector<Point3> points = TxtPoints(Saved(".TXT"));
    for (const Point3& p : points) EXPECT_LE(DistanceToOutline(block, p.x, p.y), 1.001) << p.x << " " << p.y;
    // The step under way and its search round the corner: back-off, side
    // step, probe and two probes back; then nothing more.
    const std::vector<Exchange> after = Exchanges(takenAwayAtRecord);
    int moves = 0;
    for (size_t n = 1; n < after.size(); ++n) {
        bool changed = false;
        for (int axis = 0; axis < 4; ++axis) changed |= after[n].chipTarget[axis] != after[n - 1].chipTarget[axis];
        moves += changed;
    }
    EXPECT_LE(moves, 5);
    if (k.partAtStart) {
        EXPECT_LE(static_cast<int>(points.size()), pointsWhenTakenAway + 1);
    } else {
        EXPECT_TRUE(points.empty());
        // Only the first probe ran: 2 mm toward + X.
        EXPECT_EQ(DistinctTargets(kX).back(), 2000);
        EXPECT_EQ(DistinctTargets(kY).size(), 1u);
    }
    // Held: the machine stays where the walk stopped.
    int64_t stoodAt[3] = {};
    for (int axis = 0; axis < 3; ++axis) stoodAt[axis] = model.Chip(axis).Physical();
    ASSERT_TRUE(MoreExchanges(20));
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(model.Chip(axis).Physical(), stoodAt[axis]) << "axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, LostPart,
    ::testing::Values(LostPartCase{"NothingWithinReachOfTheFirstProbe", false,
                                   "Digitizing stopped: no part within reach of the probe"},
                      LostPartCase{"PartTakenAwayDuringTheWalk", true, "Digitizing stopped: the probe lost the outline"}),
    CaseName{});

struct StopCase {
    const char* name;
    bool hold;  // HOLD instead of Stop/Save
};

class StoppedWalk : public Digitizing, public ::testing::WithParamInterface<StopCase> {};

// Pressed once eight points are written: from then on no axis gets a new
// target and no point is written, and the files are finished and saved.
TEST_P(StoppedWalk, MovesNothingMoreAndFinishesTheFiles) {
    const StopCase& k = GetParam();
    model.AddSolid(Box(1.5, 11.5, -5, 5, -20, 20));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    int pointsWhenStopped = -1;
    size_t stoppedAtRecord = 0;
    WhenThen([&w] { return w.DataTXT.Lines().Count() >= 8; },
             [&] {
                 pointsWhenStopped = w.DataTXT.Lines().Count();
                 if (k.hold) c.Button14.Click();
                 else w.Save.Click();
                 stoppedAtRecord = model.Log().Records().size();
             });
    w.Start.Click();

    ASSERT_GE(pointsWhenStopped, 8);
    ExpectEnded(c);
    ExpectConsistentFiles(1);
    EXPECT_EQ(static_cast<int>(TxtPoints(Saved(".TXT")).size()), pointsWhenStopped);
    ASSERT_TRUE(MoreExchanges(20));
    const size_t from = k.hold ? RecordAfterHold().value_or(0) : stoppedAtRecord;
    ASSERT_GT(from, 0u);
    for (int n = 0; n < 4; ++n) {
        std::vector<int32_t> after;
        for (const Exchange& e : Exchanges(from))
            if (after.empty() || after.back() != e.chipTarget[n]) after.push_back(e.chipTarget[n]);
        EXPECT_LE(after.size(), 1u) << "axis " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedWalk,
                         ::testing::Values(StopCase{"StopSaveDuringTheWalk", false},
                                           StopCase{"HoldDuringTheWalk", true}),
                         CaseName{});

// The walk round the part passes X's soft limit at 8 mm: the machine cycle
// holds it there, the pattern ends naming the axis and the limit, the files
// are finished, and no axis gets a new target.
TEST_F(Digitizing, AWalkPastASoftLimitEndsThereNamingTheLimit) {
    model.AddSolid(Box(1.5, 11.5, -5, 5, -20, 20));
    TControl_Unit& c = StartDigitizing("Limit_pos=8000\r\n");
    for (int n : {kX, kY, kZ}) c.Axes[n].Homed = true;
    VDigitize->Start.Click();

    ExpectEnded(c);
    EXPECT_EQ(c.Edit1.Text(), "X soft limit 8 mm: digitizing ended");
    ExpectConsistentFiles(1);
    ASSERT_TRUE(MoreExchanges(20));
    const std::optional<size_t> afterHold = RecordAfterHold();
    ASSERT_TRUE(afterHold.has_value());
    const std::vector<Exchange> after = Exchanges(*afterHold);
    ASSERT_FALSE(after.empty());
    for (const Exchange& e : after)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(e.chipTarget[n], after.front().chipTarget[n]) << "axis " << n;
    EXPECT_GT(after.front().chipTarget[kX], 8000);
    EXPECT_LT(after.front().chipTarget[kX], 9000);
}

// Start again inside the walk's waits is refused with a message; the walk
// goes on and closes as one contour.
TEST_F(Digitizing, StartIsRefusedWhileAPatternRuns) {
    model.AddSolid(Box(1.5, 6.5, -2.5, 2.5, -20, 20));
    TControl_Unit& c = StartDigitizing();
    TVDigitize& w = *VDigitize;
    std::string refusal;
    WhenThen([&w] { return w.DataTXT.Lines().Count() >= 4; },
             [&] {
                 w.Start.Click();
                 refusal = c.Edit1.Text();
             });
    w.Start.Click();

    EXPECT_EQ(refusal, "Digitizing under way: Start refused");
    ExpectEnded(c);
    ExpectConsistentFiles(1);
}

}  // namespace
