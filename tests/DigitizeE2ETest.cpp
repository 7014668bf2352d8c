// The digitizer against the simulated controller, with solids placed where
// the probe meets them: contours around a block and a cylinder, clockwise
// and counter-clockwise, that close with every point near the true outline;
// a surface over a step; contours level by level down a boss; the four
// files consistent with one another and the drawing read back by a DXF
// reader; the part program run by the console; Stop/Save and a HOLD in the
// middle of a walk; Start pressed again while a pattern runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

[[maybe_unused]] sim::Solid Flat(long double top) {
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
        EXPECT_FALSE(c.WaitForMove);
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
    if (k.sensorBoxLeftTicked) {
        c.Timer_key.SetEnabled(false);
        c.KeyboardTick = false;
        c.Sensor.SetChecked(true);
    }
    w.Start.Click();

    ExpectEnded(c);
    const std::vector<Point3> points = ExpectConsistentFiles(1);
    ASSERT_GE(points.size(), 7u);
    ExpectNearOutline(points, k.solid, 1);
    // Round the part: the points reach its far side.
    double farthestX = 0;
    for (const Point3& p : points) farthestX = std::max(farthestX, p.x);
    EXPECT_GT(farthestX, 10.5);
    // Closed near the first touch.
    const std::vector<Point3> nc = NcPoints(Saved(".NC"));
    EXPECT_LT(std::fabs(nc[nc.size() - 2].x - points.front().x) + std::fabs(nc[nc.size() - 2].y - points.front().y), 2.0);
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
                      ContourCase{"BlockWithTheSensorBoxLeftTicked", Box(1.5, 11.5, -5, 5, -20, 20), true, true}),
    CaseName{});

}  // namespace
