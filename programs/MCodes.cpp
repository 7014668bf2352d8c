// The M codes of a block: program stops, spindle, coolant, outputs and
// relays, the tool clamp, storing offsets, the end of the program and the
// two program repeats. Every wait is followed by a look at the reset
// counter, so that a Reset pressed meanwhile ends the block there. The end
// of a program first lets the move under way reach its end point.
#include "BlockExecutor.h"
#include "ControlUnit.h"
#include "NumberText.h"
#include "RunMDI.h"
#include "Offsets.h"

namespace {

// M98: while the fixture Z offset is above 0 it is stepped by P and the
// program starts again from its first line; at 0 or below the run ends.
bool RepeatWithZStep(TVRunMDI& mdi, TControl_Unit& c) {
    const ResetWatch watch(c);
    const double fixtureZ = StrToFloat(Offsets->CommZ.Text());
    if (fixtureZ > 0) {
        mdi.RestartActive = true;
        const long double sum = static_cast<long double>(fixtureZ) + StrToFloat(mdi.Pcode.Text());
        Offsets->CommZ.SetText(sum < 0 ? "0" : FloatToStr(sum));
        Offsets->StoreOffsets();
        if (watch.ResetSince()) return false;
        c.ProgramLine = 0;
        c.RunProgram();
        if (watch.ResetSince()) return false;
        mdi.RestartActive = false;
        return true;
    }
    if (!mdi.WaitForMoveEnd()) return false;
    c.ProgramRunning = false;
    c.CoolantOff();
    c.SpindleStop();
    c.Timer_Update.SetEnabled(true);
    c.ProgramLine = 0;
    c.WheelDisplayPending = true;
    return true;
}

}  // namespace

bool RunMCode(TVRunMDI& mdi, TControl_Unit& c, int32_t m) {
    const ResetWatch watch(c);
    switch (m) {
        case 0:
            c.HoldRequest = true;
            c.SpindleStop();
            c.Delay(100);
            break;
        case 1:
            if (c.Opt_Stop_Check.Checked()) {
                c.HoldRequest = true;
                c.Delay(100);
            }
            break;
        case 3: c.SpindleForward(); break;
        case 4: c.SpindleReverse(); break;
        case 5: c.SpindleStop(); break;
        case 6:
            if (c.Params.GeneralParams.ToolHomeX != 0) mdi.ToolChange();
            break;
        case 8: c.CoolantOn(); break;
        case 9: c.CoolantOff(); break;
        case 10: c.Output6On(); break;
        case 11: c.Output6Off(); break;
        case 12: c.Relay7On(); break;
        case 13: c.Relay7Off(); break;
        case 14: c.Relay8On(); break;
        case 15: c.Relay8Off(); break;
        case 25: Offsets->StoreOffsets(); break;
        case 30:
            if (!mdi.WaitForMoveEnd()) return false;
            c.Delay(1000);
            if (watch.ResetSince()) return false;
            c.ResetMachine();
            break;
        case 35: c.UnclampTool(); break;
        case 36: c.ClampTool(); break;
        case 98:
            if (!RepeatWithZStep(mdi, c)) return false;
            break;
        case 99:
            mdi.RestartActive = true;
            c.ProgramLine = 0;
            c.RunProgram();
            if (watch.ResetSince()) return false;
            mdi.RestartActive = false;
            break;
        default: break;
    }
    return !watch.ResetSince() || m == 30;
}
