#pragma once
// M6: the tool change from the rack, written as program lines that go into
// the block queue right behind the M6 block and run like the program's own.
// They put the tool in the spindle back in its place and release it, fetch
// the called tool and clamp it, and return to the X and Y the program stood
// at. Positions are machine coordinates (G53) in program units.
#include <cstdint>
#include <string>
#include <vector>

#include "RackPlace.h"

struct ToolChangeRequest {
    ToolRack rack;                        // millimetres
    long double convert[3] = {1, 1, 1};   // X, Y, Z: millimetres per program unit
    int32_t toolInSpindle = 0;            // 0: none
    int32_t calledTool = 0;               // 0: leave the spindle empty
    // The motion mode in force is neither G00 nor G01: the lines first
    // switch to G00, so that no positioning runs as an arc or a drilling cycle.
    bool otherMotionMode = false;
    std::string xText, yText;             // the X and Y registers as written
};

// The lines in the order they run; none when the called tool is already in
// the spindle.
std::vector<std::string> ToolChangeLines(const ToolChangeRequest& request);
