#pragma once
// The tool rack: up to two rows of places, in machine coordinates. Tool 1
// stands at the home place and the first row holds `firstRowPlaces` places at
// the pitch; the second row starts again from tool 1's place, shifted by the
// row offset, with the same pitch. The rack tool change of the main window and
// the M6 macro find each tool's place by this one rule.
#include <cstdint>

struct ToolRack {
    // Millimetres, machine coordinates.
    long double homeX = 0, homeY = 0, homeZ = 0;  // tool 1's place; Z where a tool is put down or picked up
    long double pitchX = 0, pitchY = 0;           // from one place to the next along a row
    long double liftZ = 0;                        // above homeZ once a tool has been released
    long double rowX = 0, rowY = 0;               // the second row's first place from tool 1's
    int32_t firstRowPlaces = 0;
};

struct RackXY {
    long double x, y;
};

// The place of tool `tool` (1 and up) in the units that `convertX` and
// `convertY` (millimetres per unit) give: each millimetre term is divided by
// its axis's unit before the terms are added, so that millimetres (1) come
// out exactly as the sum of the rack's values.
RackXY RackPlace(const ToolRack& rack, int32_t tool, long double convertX = 1, long double convertY = 1);
