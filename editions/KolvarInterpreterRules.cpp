#include "KolvarInterpreterRules.h"

#include <algorithm>

#include "CheckedMath.h"
#include "KolvarParameterFile.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

// The axis normal to the plane: Z in XY, Y in XZ, X in YZ.
int DrillingAxis(const TVRunMDI& mdi) { return mdi.Plane == 2 ? 1 : mdi.Plane == 3 ? 0 : 2; }

}  // namespace

int KolvarInterpreterRules::ToolCount() const { return kKolvarToolCount; }

uint8_t KolvarSpindleByte(double rpm, int32_t maxSpindleSpeed) {
    const long double byte = CheckedDiv(static_cast<long double>(rpm) * 255, maxSpindleSpeed);
    return static_cast<uint8_t>(std::clamp<int64_t>(RoundHalfEven(byte), 0, 255));
}

void KolvarInterpreterRules::ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine,
                                              const std::string& value) const {
    mdi.Scode.SetText(value);
    const double rpm = StrToFloat(value);
    machine.ShowSpindleSpeed(value);
    machine.SetSpindleSpeed(rpm, KolvarSpindleByte(rpm, machine.Parameters().GeneralParams.Max_Spindle_Speed));
}

void KolvarInterpreterRules::ActOnReturnChoice(TVRunMDI& mdi, const AxisMoves& machine) const {
    const int axis = DrillingAxis(mdi);
    mdi.ReturnLevel =
        static_cast<double>(CheckedDiv(machine.Position(axis), machine.Parameters().Axis[axis].N_Pulses_unit));
    mdi.ReturnLevelSaved = true;
}

void KolvarInterpreterRules::ActOnMotionWord(TVRunMDI& mdi) const { mdi.ReturnLevelSaved = false; }

void KolvarInterpreterRules::EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) const {
    if (!mdi.ReturnLevelSaved) return;
    mdi.MotionMode = 0;
    const int axis = DrillingAxis(mdi);
    const long double tenThousandths =
        CheckedDiv(static_cast<long double>(mdi.ReturnLevel) * 10000, machine.Parameters().Axis[axis].Convert);
    mdi.AxisWord(axis)->SetText(FloatToStr(RoundHalfEven(tenThousandths) * 0.0001L));
    mdi.ReturnLevelSaved = false;
}

double KolvarInterpreterRules::ToolInSpindle(const MachineInterface& machine) const {
    return StrToInt(machine.SpindleToolText());
}
