#pragma once
// The levels of a canned cycle on its drilling axis, from the block's
// registers and where the axis stands, read and checked before anything of
// the block moves.
#include "ModalState.h"

class AxisMoves;
class TVRunMDI;

// Millimetres on the drilling axis.
struct CycleLevels {
    int axis = 2;
    double start = 0;      // where the axis stands when the cycle begins; R under G99
    double r = 0;          // R, in Z's units whatever the plane
    double depth = 0;      // the block's end point on the axis
    double peck = 0;       // K, the depth of one peck
    double retract = 0;    // Q, the depth between two full retracts
    double clearance = 0;  // G83_Dist, the lift above the bottom of a peck
    double dwellMs = 0;    // P of G82, G84 and G88
};

// The levels of the block's cycle, `depthMm` being its end point on the
// drilling axis. Raises the conversion error of an R, K, Q or P that is not
// a number; refuses a peck cycle whose K or Q is not above 0 (it would never
// reach the depth) and levels whose steps do not fit the axis's range.
CycleLevels ReadCycleLevels(const TVRunMDI& mdi, const AxisMoves& machine, double depthMm);
