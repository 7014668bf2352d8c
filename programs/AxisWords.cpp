// X, Y, Z, A words of the active block: the end point in work coordinates,
// then what the modal motion makes of the word (G28 flag, G92 position, G192
// home), then the G53 conversion from machine to work coordinates.
#include <cmath>
#include <cstdint>
#include <limits>

#include "BlockCheck.h"
#include "BlockDecoder.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

const char kAxisLetters[] = "XYZA";

// A present axis's end point must fit the controller's 32-bit target once
// it is turned into steps; otherwise the block is refused before anything
// moves. A text that is not a number is left to fail where it is converted.
void CheckStepsFit(const AxisMoves& machine, int axis, const std::string& text, double units) {
    if (!machine.AxisPresent(axis)) return;
    const Taxis_par& p = machine.Parameters().Axis[axis];
    // As the executor computes the target: millimetres as a double, then steps.
    const double mm = static_cast<double>(static_cast<long double>(units) * p.Convert);
    const long double steps = static_cast<long double>(mm) * p.N_Pulses_unit;
    // Well inside the 64-bit range, so that the rounding below cannot fail.
    constexpr long double kRoughLimit = 4294967296.0L;
    if (std::isfinite(steps) && std::fabs(steps) <= kRoughLimit) {
        const int64_t rounded = RoundHalfEven(steps);
        if (rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()) return;
    }
    throw Exception(ShortWord(kAxisLetters[axis] + text.substr(0, kQuotedWordLength)) + " is beyond the axis range");
}

void CheckStepsFit(const AxisMoves& machine, int axis, const std::string& text) {
    double units = 0;
    if (TryStrToFloat(text, units)) CheckStepsFit(machine, axis, text, units);
}

// A machine coordinate of the axis in work coordinates, to 4 decimals. The
// order of the operations is the one the offsets are shown with elsewhere.
std::string MachineToWork(const AxisMoves& machine, int axis, const std::string& machineText) {
    const Taxis_par& p = machine.Parameters().Axis[axis];
    const long double offsetUnits = CheckedDiv(CheckedDiv(machine.OffsetSteps(axis), p.N_Pulses_unit), p.Convert);
    const long double machineUnits = StrToFloat(machineText);
    return FloatToStr(RoundHalfEven((machineUnits - offsetUnits) * 10000) * 0.0001L);
}

void SetPosition(TVRunMDI& mdi, int axis) {
    switch (axis) {
        case 0: mdi.SetPositionX(); break;
        case 1: mdi.SetPositionY(); break;
        case 2: mdi.SetPositionZ(); break;
        default: mdi.SetPositionA(); break;
    }
}

}  // namespace

namespace decoder {

void ActOnAxisWord(TVRunMDI& mdi, AxisMoves& machine, int axis, const std::string& value) {
    TEdit& reg = *mdi.AxisWord(axis);
    mdi.BlockNamesAxis = true;
    mdi.AxisNamed[axis] = true;
    if (mdi.Modal.distance == DistanceMode::Absolute) {
        double units = 0;
        const bool number = TryStrToFloat(value, units);
        if (number) CheckStepsFit(machine, axis, value, units);
        if (mdi.MachineCoords && number) CheckStepsFit(machine, axis, MachineToWork(machine, axis, value));
        if (number) {
            reg.SetTextOfNumber(value, units);
        } else {
            reg.SetText(value);
        }
    } else if (!mdi.MachineCoords) {
        const std::string sum = FloatToStr(static_cast<long double>(StrToFloat(value)) + reg.Number());
        CheckStepsFit(machine, axis, sum);
        reg.SetText(sum);
    }
    // G53 under G91: the word's value is not read and the register keeps its
    // text, which is then taken as a machine coordinate below. Blocks that
    // mean a machine position write G90 before G53.

    switch (mdi.Modal.motion) {
        case MotionMode::ReturnHome: mdi.Modal.returnAxis[axis] = true; break;
        case MotionMode::SetPosition: SetPosition(mdi, axis); break;
        case MotionMode::DefineHome: machine.RequestHomeDefinition(axis); break;
        default: break;
    }

    if (mdi.MachineCoords) {
        const std::string work = MachineToWork(machine, axis, reg.Text());
        CheckStepsFit(machine, axis, work);
        reg.SetText(work);
    }
}

}  // namespace decoder
