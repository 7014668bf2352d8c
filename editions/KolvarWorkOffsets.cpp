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

constexpr int kFixtureRow = 0;
constexpr int kZ = 2;

void TickOnly(int system) {
    for (int i = 0; i < 5; ++i) {
        TCheckBox& box = *Offsets->WorkSystemBox(i);
        box.SetChecked(i == system);
        box.SetEnabled(i == system);
    }
}

int32_t NewOffsetSteps(const TControl_Unit& c, int system, int axis) {
    const Tgeneral& g = c.Params.GeneralParams;
    long double mm = static_cast<long double>(g.OffsetTable[system + 1][axis + 1]) + g.OffsetTable[kFixtureRow][axis + 1];
    if (axis == kZ) mm += c.ToolLengthOffset;
    return Wrap32(RoundHalfEven(mm * c.Params.Axis[axis].N_Pulses_unit));
}

// The exchange sends target plus offset: each target is moved into the new
// frame with its offset, so the chips' targets stay where they were and the
// selection itself moves no axis.
void TakeNewOffsets(TControl_Unit& c, int system) {
    for (int n = 0; n < 4; ++n) {
        TAxisState& axis = c.Axes[n];
        const int32_t offset = NewOffsetSteps(c, system, n);
        axis.Target = Wrap32(int64_t{axis.Target} + axis.OffsetSteps - offset);
        axis.OffsetSteps = offset;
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
    InDirectMode(c.Link, [&] {
        c.Timer_Update.SetEnabled(false);
        TickOnly(system);
        TakeNewOffsets(c, system);
        RunOneCycleStartingNoBlock(c);
        TargetsWhereTheAxesStand(c);
        c.Timer_Update.SetEnabled(true);
    });
}
