/*
 * Carries out the earlier edition's reactions to program words as the interpreter reads them. An S
 * word goes to the machine as a speed and a scaled byte. A return choice saves the drilling axis's
 * current level, and a motion word drops it. The end of a canned cycle writes that level back into
 * the axis word. The tool in the spindle is read from the spindle-tool text.
 */
#include "KolvarInterpreterRules.h"

#include <algorithm>

#include "CheckedMath.h"
#include "KolvarParameterFile.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

int KolvarInterpreterRules::ToolCount() const { return kKolvarToolCount; }

uint8_t KolvarSpindleByte(double rpm, int32_t maxSpindleSpeed) {
    // Worked example: 8000 rpm with a top speed of 16000 gives 8000 x 255 / 16000 = 127.5, which
    // rounds half to even to 128.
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
    const int axis = DrillingAxis(mdi.Modal.plane);
    // Position is in pulses, and dividing by N_Pulses_unit gives the level: 25000 pulses at 1000
    // per unit saves 25.
    mdi.Modal.savedReturnLevelMm =
        static_cast<double>(CheckedDiv(machine.Position(axis), machine.Parameters().Axis[axis].N_Pulses_unit));
}

void KolvarInterpreterRules::ActOnMotionWord(TVRunMDI& mdi) const { mdi.Modal.savedReturnLevelMm.reset(); }

void KolvarInterpreterRules::EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) const {
    ModalState& modal = mdi.Modal;
    // Without a saved level, the motion mode and the axis word are left as they are.
    if (!modal.savedReturnLevelMm) return;
    modal.motion = MotionMode::Rapid;
    const int axis = DrillingAxis(modal.plane);
    // Scaled to ten-thousandths before rounding, so the word keeps four decimals: 12.34567 with
    // Convert 1 becomes 123456.7, rounds to 123457 and is written as 12.3457.
    const long double tenThousandths = CheckedDiv(static_cast<long double>(*modal.savedReturnLevelMm) * 10000,
                                                  machine.Parameters().Axis[axis].Convert);
    mdi.AxisWord(axis)->SetText(FloatToStr(RoundHalfEven(tenThousandths) * 0.0001L));
    modal.savedReturnLevelMm.reset();
}

double KolvarInterpreterRules::ToolInSpindle(const MachineInterface& machine) const {
    return StrToInt(machine.SpindleToolText());
}
