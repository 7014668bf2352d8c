// The earlier edition selects a work system through the controller: inside
// a direct-mode bracket, with the update timer off, it takes the new offsets
// and runs one machine cycle, whose status exchange brings the positions in
// the new frame; the targets then become those positions.
#include "CheckedMath.h"
#include "ControlUnit.h"
#include "DirectMode.h"
#include "KolvarEdition.h"
#include "Offsets.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

void TickOnly(int system) {
    for (int i = 0; i < kWorkSystemCount; ++i) {
        TCheckBox& box = *Offsets->WorkSystemBox(i);
        box.SetChecked(i == system);
        box.SetEnabled(i == system);
    }
}

// The exchange sends target plus offset: each target is moved into the new
// frame with its offset, so the chips' targets stay where they were and the
// selection itself moves no axis.
void TakeNewOffsets(TControl_Unit& c, const int32_t (&offsets)[kAxisCount]) {
    for (int n = 0; n < kAxisCount; ++n) {
        TAxisState& axis = c.Axes[n];
        axis.Target = Wrap32(int64_t{axis.Target} + axis.OffsetSteps - offsets[n]);
        axis.OffsetSteps = offsets[n];
    }
}

// The cycle may run inside the decoding of a program block (G54..G58, or the
// Reset of M30): the end of the move before it must not start the next
// block from inside this one, whose targets the selection then overwrites.
void RunOneCycleStartingNoBlock(TControl_Unit& c) {
    const bool waiting = VRunMDI->MoveEndWait;
    VRunMDI->MoveEndWait = true;
    c.MachineCycle();
    VRunMDI->MoveEndWait = waiting;
}

void TargetsWhereTheAxesStand(TControl_Unit& c) {
    for (TAxisState& axis : c.Axes) {
        if (axis.Present) axis.Target = axis.Position;
    }
}

}  // namespace

void KolvarEdition::SelectWorkOffset(TControl_Unit& c, int system) const {
    if (!c.PortOpen()) {
        // No controller to ask: the positions are moved into the new frame here.
        c.SelectWorkOffsetHere(system);
        return;
    }
    // Every new offset first: a refused one selects nothing.
    int32_t offsets[kAxisCount];
    for (int n = 0; n < kAxisCount; ++n) offsets[n] = c.WorkOffsetSteps(system, n);
    InDirectMode(c.Link, [&] {
        c.Timer_Update.SetEnabled(false);
        TickOnly(system);
        TakeNewOffsets(c, offsets);
        RunOneCycleStartingNoBlock(c);
        TargetsWhereTheAxesStand(c);
        c.Timer_Update.SetEnabled(true);
    });
}
