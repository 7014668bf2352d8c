// A pocket cut with cutter radius compensation, seen end to end: the frames
// the simulated controller took carry the tool centre's corners, a radius
// inside the programmed walls, and the tool never reaches into a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ProgramMachine.h"

namespace {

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

}  // namespace
