// G28, the return of the named axes to machine zero, and G10, the probe move
// that stops where the probe touches.
#include "CheckedMath.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

// The named axes go straight to machine zero at rapid speed; the block's
// axis words are not visited. Each named axis's register and end point
// become machine zero in work coordinates, so that the next block's path
// starts from there.
void TVRunMDI::ReturnHome() {
    AxisMoves& m = Machine();
    SetRapidMove();
    for (int n = 0; n < kAxisCount; ++n) {
        if (!Modal.returnAxis[n]) continue;
        const Taxis_par& p = m.Parameters().Axis[n];
        const int32_t machineZero = Wrap32(-int64_t{m.OffsetSteps(n)});
        AxisValues target;
        target[n] = machineZero;
        m.SetTargets(target);
        m.SetEndTargets(target);
        SetRapidMove();
        const long double tenThousandths = CheckedDiv(CheckedDiv(machineZero * 10000.0L, p.N_Pulses_unit), p.Convert);
        AxisWord(n)->SetText(FloatToStr(RoundHalfEven(tenThousandths) * 0.0001L));
        BlockTarget[n] = static_cast<double>(CheckedDiv(machineZero, p.N_Pulses_unit));
        Modal.returnAxis[n] = false;
        Modal.motion = MotionMode::Rapid;
    }
}

// A feed move toward the block's end point that the probing wait ends where
// the probe touches (or at the end point, which is then the touch point).
// The axes stay where they stopped: that becomes the block's end, and the
// axis registers show it with all its digits. Later blocks without a G word
// move as G01. After a Reset, or when the run ended, during the wait the
// block is left there.
bool TVRunMDI::ProbeMove() {
    MachineInterface& m = Machine();
    const MachineResetWatch watch(m);
    SetFeedMove();
    if (!m.ResetRunning()) m.WaitForProbeTouch();
    if (watch.ResetSince() || !m.ProgramRunning()) return false;
    AxisValues standing;
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.AxisPresent(n)) continue;
        standing[n] = m.Position(n);
        BlockTarget[n] = NextTarget[n] =
            static_cast<double>(CheckedDiv(m.Position(n), m.Parameters().Axis[n].N_Pulses_unit));
    }
    m.SetTargets(standing);
    m.SetEndTargets(standing);
    for (int n = 0; n < kAxisCount; ++n) {
        const Taxis_par& p = m.Parameters().Axis[n];
        AxisWord(n)->SetText(
            FloatToStr(CheckedDiv(m.Position(n), static_cast<long double>(p.N_Pulses_unit) * p.Convert)));
    }
    Gcode.SetText("0");
    Modal.motion = MotionMode::Feed;
    return true;
}
