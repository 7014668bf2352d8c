// The G codes of the active block. Values the table does not list (also
// negative ones) are passed over without a message.
#include <cstdint>
#include <optional>

#include "BlockDecoder.h"
#include "CannedCycles.h"
#include "CheckedMath.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

// G54..G58 without moving: the machine keeps every axis's machine position
// while the new work system's offsets come in, and the axis registers show
// where the machine stands in the new system.
void SelectWorkSystemHere(TVRunMDI& mdi, OffsetsAndTools& offsets, const AxisMoves& machine, int64_t code) {
    offsets.SelectWorkOffset(static_cast<int>(code - 54));
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = machine.Parameters().Axis[n];
        const long double units = CheckedDiv(machine.Position(n), static_cast<long double>(p.N_Pulses_unit) * p.Convert);
        mdi.AxisWord(n)->SetText(FloatToStr(units));
    }
    // The registers now hold where the machine stands in the new system; a
    // level kept in the old one no longer matches them.
    mdi.LastHoleLevelKnown = false;
}

// A motion word that ends the canned cycle mode (G00 to G03, and every other
// motion but a cycle's) leaves the drilling axis where the last hole left it:
// its registers of the active and the next block, which still hold the
// hole's depth, take that level, as G80 rewrites them. Without this a block
// that names no drilling axis would send it back down to the depth. A word
// of the block that named the axis before the motion word is kept.
void FollowTheCycleMode(TVRunMDI& mdi, const AxisMoves& machine, bool cycleWasInForce, int64_t code) {
    const bool cycleInForce = IsCannedCycle(mdi.Modal.motion);
    if (cycleInForce == cycleWasInForce) return;
    if (cycleWasInForce && code != 80 && mdi.LastHoleLevelKnown && !mdi.AxisNamed[mdi.LastHoleAxis]) {
        const std::string text = decoder::LevelText(machine, mdi.LastHoleAxis, mdi.LastHoleLevel);
        mdi.AxisWord(mdi.LastHoleAxis)->SetText(text);
        mdi.AxisNext(mdi.LastHoleAxis)->SetText(text);
        mdi.HoleLevelTakenAxis = mdi.LastHoleAxis;
    }
    // Left, the cycle mode's level has served; entered, the new cycle mode
    // has drilled no hole yet.
    mdi.LastHoleLevelKnown = false;
}

// G98 or G99; G98 also sets the P register to 0.
void ChooseReturnLevel(TVRunMDI& mdi, const MachineInterface& machine, ReturnLevel level) {
    mdi.Modal.returnLevel = level;
    if (level == ReturnLevel::Start) mdi.Pcode.SetText("0");
    mdi.Rules().ActOnReturnChoice(mdi, machine);
}

// The G code's own effect, by the table. G40, G41 and G42 have none here:
// cutter compensation is switched by the line feeder.
void ActOnCode(TVRunMDI& mdi, MachineInterface& machine, int64_t code) {
    ModalState& modal = mdi.Modal;
    if (code != 80) {
        if (const std::optional<MotionMode> mode = MotionModeOfCode(code)) {
            modal.motion = *mode;
            if (PathMotionOfCode(code)) mdi.Rules().ActOnMotionWord(mdi);
            return;
        }
    }
    if (const std::optional<Plane> plane = PlaneOfCode(code)) modal.plane = *plane;
    else if (const std::optional<ToolLengthSign> sign = ToolLengthSignOfCode(code)) modal.toolLengthSign = *sign;
    else if (const std::optional<DistanceMode> distance = DistanceModeOfCode(code)) modal.distance = *distance;
    else if (const std::optional<ReturnLevel> level = ReturnLevelOfCode(code)) ChooseReturnLevel(mdi, machine, *level);
    switch (code) {
        case 4: mdi.DwellActive = true; break;
        case 53: mdi.MachineCoords = true; break;
        case 54: case 55: case 56: case 57: case 58: SelectWorkSystemHere(mdi, machine, machine, code); break;
        case 61: modal.exactStop = true; break;
        case 64: modal.exactStop = false; break;
        case 80: mdi.Rules().EndCannedCycle(mdi, machine); break;
        default: break;
    }
}

}  // namespace

namespace decoder {

std::string LevelText(const AxisMoves& machine, int axis, long double mm) {
    const long double tenThousandths = CheckedDiv(mm * 10000, machine.Parameters().Axis[axis].Convert);
    return FloatToStr(RoundHalfEven(tenThousandths) * 0.0001L);
}

// G80: the drilling axis (normal to the plane) stays where it stands, to 4
// decimals, unless a later word of the block names it.
void EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) {
    mdi.Modal.motion = MotionMode::Rapid;
    const int axis = DrillingAxis(mdi.Modal.plane);
    const std::string text =
        LevelText(machine, axis, CheckedDiv(machine.Position(axis), machine.Parameters().Axis[axis].N_Pulses_unit));
    mdi.AxisWord(axis)->SetText(text);
    mdi.AxisNext(axis)->SetText(text);
}

void ActOnGCode(TVRunMDI& mdi, MachineInterface& machine, int64_t code) {
    const bool cycleWasInForce = IsCannedCycle(mdi.Modal.motion);
    ActOnCode(mdi, machine, code);
    FollowTheCycleMode(mdi, machine, cycleWasInForce, code);
}

}  // namespace decoder
