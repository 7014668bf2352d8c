#pragma once
// The block executor's parts: the values a block needs, read and checked
// before anything is written, and the M code table.
#include <cstdint>

#include "ParameterModel.h"

class MachineInterface;
class TVRunMDI;

struct BlockValues {
    double end[kAxisCount] = {};   // mm, the block's end point X Y Z A
    double next[kAxisCount] = {};  // mm, the next block's end point
    double feed = 0;               // mm per minute
    int32_t m = -1;                // the block's M code
    int32_t h = 0;                 // the block's H number
    double dwellMs = 0;            // P of a G04 block
};

// Converts every register the block uses, in the executor's order, and
// checks that the block can be carried out: no negative feed, every end point
// within the 32-bit step range, alone and with the offsets in force, speed
// words that fit, and the values M98 needs. Raises the conversion or block error; writes nothing.
BlockValues ReadBlockValues(TVRunMDI& mdi, const MachineInterface& machine);

// The block's motion has been accepted: the tool length of its H word (Z's
// offset) and the block's end point (BlockTarget) become the axes' targets
// and end targets. The motions that check their block further (arcs,
// cycles) call it once they have accepted it.
void TakeBlockTargets(TVRunMDI& mdi, MachineInterface& machine);

// Acts on the block's M code. Returns false when a Reset ran during one of
// its waits: the rest of the block is then abandoned.
bool RunMCode(TVRunMDI& mdi, MachineInterface& machine, int32_t m);
