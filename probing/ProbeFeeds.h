#pragma once
// The feeds of the probe cycles, whole millimetres per minute, from the probe
// panel's "Feed" and the manual velocity, both in program units per minute.
#include <string>

struct ProbeFeeds {
    double fast = 0;         // the first touch
    double slowSide = 0;     // the second touch of an X or Y side, a tenth
    double slowZ = 0;        // the second touch of Z, a twentieth
    double positioning = 0;  // the manual velocity: enters only the move-end test
};

// Rounded to whole millimetres per minute, halves to even. Raises the
// conversion error of a text that is not a number.
ProbeFeeds ReadProbeFeeds(const std::string& feedText, const std::string& manualVelocityText, double convertX);
