/*
 * Converts G numbers to the typed modal records and back, and derives plane axes, arc sense and
 * offset signs from those records. Both motion conversions read the one kMotionCodes table. The
 * other groups pair a decoding switch with an encoding switch, and the two must list the same
 * numbers. ResetModalState builds the decoder's state from defaults and copies over the members
 * that survive a Reset.
 */
#include "ModalState.h"

#include <array>
#include <utility>

namespace {

// Each motion mode with the G number that selects it, in one table that
// both conversions read.
constexpr std::array<std::pair<MotionMode, int32_t>, 17> kMotionCodes{{
    {MotionMode::Rapid, 0},
    {MotionMode::Feed, 1},
    {MotionMode::ClockwiseArc, 2},
    {MotionMode::CounterClockwiseArc, 3},
    {MotionMode::Probe, 10},
    {MotionMode::ReturnHome, 28},
    {MotionMode::Drill, 81},
    {MotionMode::DrillDwell, 82},
    {MotionMode::Peck, 83},
    {MotionMode::Tap, 84},
    {MotionMode::Bore, 85},
    {MotionMode::DrillG86, 86},
    {MotionMode::DrillG87, 87},
    {MotionMode::BoreDwellStop, 88},
    {MotionMode::SetPosition, 92},
    {MotionMode::PeckHere, 183},
    {MotionMode::DefineHome, 192},
}};

// G80 has no row in the table, so GNumberOf never gives 80 back.
constexpr int32_t kEndCannedCycle = 80;

}  // namespace

std::optional<MotionMode> MotionModeOfCode(int64_t g) {
    // Checked before the table: 80 decodes to Rapid, and encoding Rapid then gives 0, not 80.
    if (g == kEndCannedCycle) return MotionMode::Rapid;
    for (const auto& [mode, code] : kMotionCodes) {
        if (code == g) return mode;
    }
    return std::nullopt;
}

std::optional<MotionMode> PathMotionOfCode(int64_t g) {
    // G80 is excluded here although MotionModeOfCode turns it into Rapid, so only 0 to 3 pass. For
    // example, 2 gives ClockwiseArc, while 80 and 81 give none.
    const std::optional<MotionMode> mode = g == kEndCannedCycle ? std::nullopt : MotionModeOfCode(g);
    if (mode && (*mode == MotionMode::Rapid || *mode == MotionMode::Feed || IsArc(*mode))) return mode;
    return std::nullopt;
}

std::optional<Plane> PlaneOfCode(int64_t g) {
    switch (g) {
        case 17: return Plane::XY;
        case 18: return Plane::XZ;
        case 19: return Plane::YZ;
        default: return std::nullopt;
    }
}

std::optional<CompSide> CompSideOfCode(int64_t g) {
    switch (g) {
        case 40: return CompSide::Off;
        case 41: return CompSide::Left;
        case 42: return CompSide::Right;
        default: return std::nullopt;
    }
}

std::optional<DistanceMode> DistanceModeOfCode(int64_t g) {
    switch (g) {
        case 90: return DistanceMode::Absolute;
        case 91: return DistanceMode::Incremental;
        default: return std::nullopt;
    }
}

std::optional<ReturnLevel> ReturnLevelOfCode(int64_t g) {
    switch (g) {
        case 98: return ReturnLevel::Start;
        case 99: return ReturnLevel::R;
        default: return std::nullopt;
    }
}

std::optional<ToolLengthSign> ToolLengthSignOfCode(int64_t g) {
    switch (g) {
        case 43: return ToolLengthSign::Plus;
        case 44: return ToolLengthSign::Minus;
        case 49: return ToolLengthSign::Off;
        default: return std::nullopt;
    }
}

int32_t GNumberOf(MotionMode mode) {
    // A linear search over the 17 rows, returning the first match.
    for (const auto& [each, code] : kMotionCodes) {
        if (each == mode) return code;
    }
    return 0;  // not reached: the table lists every mode
}

int32_t GNumberOf(Plane plane) {
    switch (plane) {
        case Plane::XY: return 17;
        case Plane::XZ: return 18;
        case Plane::YZ: return 19;
    }
    // Reached only for a value outside the enumerators; it falls back to G17, the starting plane.
    return 17;
}

int32_t GNumberOf(CompSide side) {
    switch (side) {
        case CompSide::Off: return 40;
        case CompSide::Left: return 41;
        case CompSide::Right: return 42;
    }
    // As above, an unlisted value reads as G40, compensation off.
    return 40;
}

// Any value other than Absolute encodes as 91.
int32_t GNumberOf(DistanceMode mode) { return mode == DistanceMode::Absolute ? 90 : 91; }

int32_t GNumberOf(ReturnLevel level) { return level == ReturnLevel::Start ? 98 : 99; }

int32_t GNumberOf(ToolLengthSign sign) {
    switch (sign) {
        case ToolLengthSign::Off: return 49;
        case ToolLengthSign::Plus: return 43;
        case ToolLengthSign::Minus: return 44;
    }
    // An unlisted value encodes as G49, tool length off.
    return 49;
}

bool IsCannedCycle(MotionMode mode) {
    switch (mode) {
        case MotionMode::Drill:
        case MotionMode::DrillDwell:
        case MotionMode::Peck:
        case MotionMode::Tap:
        case MotionMode::Bore:
        case MotionMode::DrillG86:
        case MotionMode::DrillG87:
        case MotionMode::BoreDwellStop:
        case MotionMode::PeckHere: return true;
        default: return false;
    }
}

bool IsArc(MotionMode mode) { return mode == MotionMode::ClockwiseArc || mode == MotionMode::CounterClockwiseArc; }

PlaneAxes AxesOf(Plane plane) {
    switch (plane) {
        // XZ takes X as first, Z as second and Y as normal, so DrillingAxis(XZ) is 1.
        case Plane::XZ: return {0, 2, 1};
        case Plane::YZ: return {1, 2, 0};
        case Plane::XY: break;
    }
    return {0, 1, 2};
}

int DrillingAxis(Plane plane) { return AxesOf(plane).normal; }

int ArcSense(MotionMode arc, Plane plane) {
    // Only G18 flips the sign: G02 gives -1 in XY and YZ but +1 in XZ, and G03 gives the opposite
    // of each.
    const int clockwise = plane == Plane::XZ ? +1 : -1;
    return arc == MotionMode::ClockwiseArc ? clockwise : -clockwise;
}

int SignOf(ToolLengthSign sign) {
    switch (sign) {
        case ToolLengthSign::Plus: return +1;
        case ToolLengthSign::Minus: return -1;
        case ToolLengthSign::Off: break;
    }
    // Off and any unlisted value give 0, which cancels the tool length in the product.
    return 0;
}

int SignOf(CompSide side) {
    switch (side) {
        case CompSide::Left: return +1;
        case CompSide::Right: return -1;
        case CompSide::Off: break;
    }
    return 0;
}

void ResetModalState(ModalState& modal, FeederModalState& feeder) {
    // The default-constructed record supplies the starting values; the next four lines restore
    // exactly the members that survive a Reset.
    ModalState reset;
    reset.returnLevel = modal.returnLevel;
    reset.toolLengthSign = modal.toolLengthSign;
    // A plain array member cannot be assigned as a whole, so it is copied element by element.
    for (int n = 0; n < kAxisCount; ++n) reset.returnAxis[n] = modal.returnAxis[n];
    reset.savedReturnLevelMm = modal.savedReturnLevelMm;
    // The whole record is replaced only after the survivors are copied out of it.
    modal = reset;
    // Only compensation is cleared in the feeder's view; its plane, motions and distance mode are
    // left untouched.
    feeder.compSide = CompSide::Off;
}
