// Measuring by touching off: a work offset from an axis's machine position
// and the value it is to have, a tool length from the Z work position and the
// Z reference value. Each ends with the store, which applies the result.
#include "AxisMoves.h"
#include "CheckedMath.h"
#include "DirectMode.h"
#include "Errors.h"
#include "NumberText.h"
#include "Offsets.h"
#include "Rounding.h"

namespace {

constexpr int kZ = 2;

// (mm - value in program units) in program units, as a count of
// ten-thousandths.
int64_t TenThousandthsFrom(long double mm, long double value, long double convert) {
    return RoundHalfEven(CheckedDiv((mm - value * convert) * 10000, convert));
}

// An offsets edit that must hold a plain number; an empty or blank one is
// refused as the store refuses it, before anything is written.
long double OffsetEditValue(const TEdit& edit) {
    if (edit.Text().find_first_not_of(" \t") == std::string::npos)
        throw Exception(edit.Name() + " '" + edit.Text() + "' is not a number");
    return StrToFloat(edit.Text());
}

}  // namespace

void TOffsets::MeasureXClick() { MeasureWorkOffset(0); }
void TOffsets::MeasureYClick() { MeasureWorkOffset(1); }
void TOffsets::MeasureZClick() { MeasureWorkOffset(2); }
void TOffsets::MeasureAClick() { MeasureWorkOffset(3); }

void TOffsets::MeasureWorkOffset(int axis) {
    InDirectModeUntilTheStore(Services(), [&] { WriteWorkOffsets(axis); });
    StoreOffsets();
}

// Every ticked system's offset of the axis: the machine position in program
// units less the value, to 4 decimals.
void TOffsets::WriteWorkOffsets(int axis) {
    const ProbingServices& services = Services();
    const Taxis_par& p = services.Parameters().Axis[axis];
    for (int system = 0; system < kWorkSystemCount; ++system) {
        if (!WorkSystemBox(system)->Checked()) continue;
        const long double value = StrToFloat(MeasureValue(axis).Text());
        const long double machineMm = CheckedDiv(Moves().MachinePosition(axis), p.N_Pulses_unit);
        const int64_t offset = TenThousandthsFrom(machineMm, value, p.Convert);
        WorkOffset(system, axis).SetText(FloatToStr(offset * 0.0001L));
    }
}

void TOffsets::MeasureClick() {
    InDirectModeUntilTheStore(Services(), [this] { WriteToolLength(); });
    StoreOffsets();
}

// The main window's tool measuring calls this without a bracket of its own.
void TOffsets::MeasureToolLength() {
    WriteToolLength();
    StoreOffsets();
}

// The tool that the name names (the edition says which names name a tool)
// gets the Z work position less the reference value, plus the fixture Z
// offset. A name that matches no tool writes nothing.
void TOffsets::WriteToolLength() {
    const ProbingServices& services = Services();
    const Taxis_par& p = services.Parameters().Axis[kZ];
    for (int tool = 1; tool <= edition_.toolCount; ++tool) {
        if (!NamesTool(edition_.toolNames, AxisName.Text(), tool)) continue;
        const long double fixtureZ = OffsetEditValue(CommZ);
        const long double reference = StrToFloat(AxisValue.Text());
        const long double workMm = CheckedDiv(Moves().Position(kZ), p.N_Pulses_unit);
        const int64_t length = TenThousandthsFrom(workMm, reference, p.Convert);
        Length(tool).SetText(FloatToStr(length * 0.0001L + fixtureZ));
    }
}
