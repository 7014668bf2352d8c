// The M codes of a block: program stops, spindle, coolant, outputs and
// relays, the tool clamp, storing offsets, the end of the program and the
// two program repeats. Every wait is followed by a look at the reset
// counter, so that a Reset pressed meanwhile ends the block there. The end
// of a program first lets the move under way reach its end point.
#include "BlockExecutor.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "RunMDI.h"
#include "Variables.h"

namespace {

constexpr int kZ = 2;

// M98: while the fixture Z offset is above 0 it is stepped by P and the
// program starts again from its first line; at 0 or below (an empty edit
// counts as 0) the run ends.
bool RepeatWithZStep(TVRunMDI& mdi, MachineInterface& m) {
    const MachineResetWatch watch(m);
    const double fixtureZ = OffsetsEditValue(m, OffsetsTable::Fixture, kZ);
    if (fixtureZ > 0) {
        mdi.RestartActive = true;
        const long double sum = static_cast<long double>(fixtureZ) + mdi.Pcode.Number();
        m.SetOffsetsEditText(OffsetsTable::Fixture, kZ, sum < 0 ? "0" : FloatToStr(sum));
        m.StoreOffsets();
        if (watch.ResetSince()) return false;
        m.SetProgramLine(0);
        m.RunProgram();
        if (watch.ResetSince()) return false;
        mdi.RestartActive = false;
        return true;
    }
    if (!mdi.WaitForMoveEnd()) return false;
    m.SetProgramRunning(false);
    m.SwitchOutput(SwitchedOutput::Coolant, false);
    m.StopSpindle();
    m.EnableUpdateTimer(true);
    m.SetProgramLine(0);
    m.RequestHandwheelRefresh();
    return true;
}

}  // namespace

bool RunMCode(TVRunMDI& mdi, MachineInterface& m, int32_t code) {
    const MachineResetWatch watch(m);
    switch (code) {
        case 0:
            m.RequestHold();
            m.StopSpindle();
            m.Delay(100);
            break;
        case 1:
            if (m.OptionalStopTicked()) {
                m.RequestHold();
                m.Delay(100);
            }
            break;
        case 3: m.StartSpindle(SpindleDirection::Forward); break;
        case 4: m.StartSpindle(SpindleDirection::Reverse); break;
        case 5: m.StopSpindle(); break;
        case 6:
            if (m.Parameters().GeneralParams.ToolHomeX != 0) mdi.Rules().ToolChange(mdi);
            break;
        case 8: m.SwitchOutput(SwitchedOutput::Coolant, true); break;
        case 9: m.SwitchOutput(SwitchedOutput::Coolant, false); break;
        case 10: m.SwitchOutput(SwitchedOutput::Output6, true); break;
        case 11: m.SwitchOutput(SwitchedOutput::Output6, false); break;
        case 12: m.SwitchOutput(SwitchedOutput::Relay7, true); break;
        case 13: m.SwitchOutput(SwitchedOutput::Relay7, false); break;
        case 14: m.SwitchOutput(SwitchedOutput::Relay8, true); break;
        case 15: m.SwitchOutput(SwitchedOutput::Relay8, false); break;
        case 25: m.StoreOffsets(); break;
        case 30:
            if (!mdi.WaitForMoveEnd()) return false;
            m.Delay(1000);
            if (watch.ResetSince()) return false;
            m.ResetMachine();
            break;
        case 35: m.UnclampTool(); break;
        case 36: m.ClampTool(); break;
        case 98:
            if (!RepeatWithZStep(mdi, m)) return false;
            break;
        case 99:
            mdi.RestartActive = true;
            m.SetProgramLine(0);
            m.RunProgram();
            if (watch.ResetSince()) return false;
            mdi.RestartActive = false;
            break;
        default: break;
    }
    return !watch.ResetSince() || code == 30;
}
