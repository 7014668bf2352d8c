// Cutter radius compensation seen end to end: the frames the simulated
// controller took carry the tool centre's corners, a radius inside the
// programmed walls, and the tool never reaches into a wall; a point read
// from a variable that a line ahead assigns, and a line that moves only Z,
// leave the path as it is with the value written out and without the Z line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "NamedCases.h"
#include "ProgramMachine.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

using CutterCompensation = ProgramMachine;

using XY = std::pair<int32_t, int32_t>;

// A pocket of 10 x 10 mm, gone round counter-clockwise with the tool on the
// left of the wall (G41), from and back to its middle; tool 1 of 1.5 mm
// radius, 1000 steps per mm.
constexpr const char* kPocket =
    "G0 X5 Y5\r\n"
    "G41 D1 G1 X5 Y0 F1200\r\n"
    "X10 Y0\r\n"
    "X10 Y10\r\n"
    "X0 Y10\r\n"
    "X0 Y0\r\n"
    "X5 Y0\r\n"
    "G40 X5 Y5\r\n";

TEST_F(CutterCompensation, ASquarePocketIsCutARadiusInsideItsWalls) {
    TControl_Unit& c = StartConnected("rad1=1.5\r\n");
    Open(c, kPocket);
    ASSERT_TRUE(RunToTheEnd(c));
    // The run ends while the last move covers its last steps.
    ASSERT_TRUE(PumpUntil([&] { return model.Chip(0).Physical() == 5000 && model.Chip(1).Physical() == 5000; }));
    const std::vector<Exchange> run = Exchanges();

    // The tool centre's corners, in their order: the lead-in square to the
    // first wall, the four corners, the point where the exit leaves the
    // first wall, and the programmed middle again after G40.
    const std::vector<XY> corners = {{5000, 1500}, {8500, 1500}, {8500, 8500}, {1500, 8500},
                                     {1500, 1500}, {3500, 1500}, {5000, 5000}};
    std::vector<XY> targets;
    for (const Exchange& e : run) {
        const XY target{e.chipTarget[0], e.chipTarget[1]};
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    auto at = targets.begin();
    for (const XY& corner : corners) {
        at = std::find(at, targets.end(), corner);
        ASSERT_NE(at, targets.end()) << "no target X" << corner.first << " Y" << corner.second;
    }

    // From the middle on, where the lead-in starts, the axes stay a radius
    // inside the walls.
    const auto leadIn = std::find_if(run.begin(), run.end(), [](const Exchange& e) {
        return e.chipTarget[0] == 5000 && e.chipTarget[1] == 1500;
    });
    ASSERT_NE(leadIn, run.end());
    for (auto e = leadIn; e != run.end(); ++e) {
        for (int n = 0; n < 2; ++n) {
            EXPECT_GE(e->chipPosition[n], 1500) << "axis " << n << ", exchange " << (e - run.begin());
            EXPECT_LE(e->chipPosition[n], 8500) << "axis " << n << ", exchange " << (e - run.begin());
        }
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// Whether `p` lies on the polyline through `corners`, within `tolerance`
// steps of one of its segments.
bool OnPolyline(XY p, const std::vector<XY>& corners, double tolerance) {
    for (size_t n = 1; n < corners.size(); ++n) {
        const double ax = corners[n - 1].first, ay = corners[n - 1].second;
        const double dx = corners[n].first - ax, dy = corners[n].second - ay;
        const double px = p.first - ax, py = p.second - ay;
        const double length = std::hypot(dx, dy);
        const double along = (px * dx + py * dy) / length;
        const double across = std::fabs(px * dy - py * dx) / length;
        if (across <= tolerance && along >= -tolerance && along <= length + tolerance) return true;
    }
    return false;
}

struct VariablePoint {
    const char* name;
    const char* program;
};

class CompensatedVariablePoint : public CutterCompensation, public ::testing::WithParamInterface<VariablePoint> {};

// The feeder offsets the G41 line while "#5=10" still waits in the queue: it
// reads #5 as the line will when it runs, and the tool centre goes the same
// path as with X10 written out: square to the next wall at X8 Y0, the corner
// X8 Y8, the programmed point X0 Y10 after G40, and nowhere off those
// segments. Tool 1 of 2 mm radius.
TEST_P(CompensatedVariablePoint, IsCutAsTheValueWrittenOut) {
    TControl_Unit& c = StartConnected("rad1=2\r\n");
    Open(c, GetParam().program);
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(PumpUntil([&] { return model.Chip(0).Physical() == 0 && model.Chip(1).Physical() == 10000; }));
    const std::vector<Exchange> run = Exchanges();
    std::vector<XY> targets;
    for (const Exchange& e : run) {
        const XY target{e.chipTarget[0], e.chipTarget[1]};
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    const std::vector<XY> path = {{0, 0}, {8000, 0}, {8000, 8000}, {0, 10000}};
    auto at = targets.begin();
    for (const XY& corner : path) {
        at = std::find(at, targets.end(), corner);
        ASSERT_NE(at, targets.end()) << "no target X" << corner.first << " Y" << corner.second;
    }
    for (const XY& target : targets) {
        EXPECT_TRUE(OnPolyline(target, path, 2)) << "target X" << target.first << " Y" << target.second;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompensatedVariablePoint,
    ::testing::Values(VariablePoint{"AssignedAhead", "#5=10\r\nG00 X0 Y0\r\nG01 Z-1 F1200\r\nG41 D1 X#5 Y0\r\n"
                                                     "X10 Y10\r\nG40 X0 Y10\r\n"},
                      VariablePoint{"WrittenOut", "G00 X0 Y0\r\nG01 Z-1 F1200\r\nG41 D1 X10 Y0\r\n"
                                                  "X10 Y10\r\nG40 X0 Y10\r\n"}),
    CaseName{});

// The Z line between two segments is no corner of the path: the tool turns
// at X8 Y2, a radius off both walls, and plunges there; never at X10, on
// the wall of the segment after the Z line.
TEST_F(CutterCompensation, AZOnlyLineKeepsTheCornerOffTheNextWall) {
    TControl_Unit& c = StartConnected("rad1=2\r\n");
    Open(c, "G0 X0 Y0\r\nG41 D1 G1 X5 Y0 F1200\r\nX10 Y0\r\nZ-2\r\nX10 Y10\r\nG40 X0 Y10\r\n");
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(PumpUntil([&] { return model.Chip(0).Physical() == 0 && model.Chip(1).Physical() == 10000; }));
    const std::vector<Exchange> run = Exchanges();

    std::vector<XY> targets;
    for (const Exchange& e : run) {
        const XY target{e.chipTarget[0], e.chipTarget[1]};
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    auto at = targets.begin();
    for (const XY& corner : std::vector<XY>{{5000, 2000}, {8000, 2000}, {8000, 8000}, {0, 10000}}) {
        at = std::find(at, targets.end(), corner);
        ASSERT_NE(at, targets.end()) << "no target X" << corner.first << " Y" << corner.second;
    }
    for (const Exchange& e : run) {
        EXPECT_LE(e.chipTarget[0], 8000);
        EXPECT_LE(e.chipPosition[0], 8000);
        // On the way down the tool stands at the corner.
        if (e.chipTarget[2] < 0 && e.chipTarget[2] > -2000) {
            EXPECT_EQ(XY(e.chipTarget[0], e.chipTarget[1]), XY(8000, 2000));
        }
    }
    EXPECT_EQ(model.Chip(2).Physical(), -2000);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
