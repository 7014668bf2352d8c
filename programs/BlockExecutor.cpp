// Executing one decoded block: end points and feed from the registers, the
// tool length of its H word, the targets, the block's length and corner for
// the look-ahead, the motion of its mode, a G04 dwell and its M code.
#include "BlockExecutor.h"

#include <string>

#include "ControlUnit.h"
#include "Errors.h"
#include "MoveSetup.h"
#include "NumberText.h"
#include "PathGeometry.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "Offsets.h"

namespace {

constexpr double kShortestBlockMm = 0.0001;
constexpr char kAxisLetters[] = "XYZA";

bool IsCannedCycle(int32_t mode) { return (mode >= 81 && mode <= 88) || mode == 183; }

int32_t StepsOf(double mm, double stepsPerMm, int axis, const std::string& registerText) {
    const int64_t steps = RoundHalfEven(static_cast<long double>(mm) * stepsPerMm);
    if (steps != static_cast<int32_t>(steps))
        throw Exception(std::string(1, kAxisLetters[axis]) + registerText + " is beyond the axis range");
    return static_cast<int32_t>(steps);
}

// G192: the axes named in the block become the controller's home now, and
// each stays where it stands at its new position (the controller counts it
// as 0 from here). Returns false when a Reset ran during the definitions.
bool DefineHomesOfBlock(TControl_Unit& c) {
    const ResetWatch watch(c);
    for (int n = 0; n < 4; ++n) {
        if (!c.DefineHomePending[n]) continue;
        c.DefineAxisHome(n);
        if (watch.ResetSince()) return false;
        TAxisState& axis = c.Axes[n];
        if (!axis.Present) continue;
        axis.MachinePosition = 0;
        axis.Position = Wrap32(-int64_t{axis.OffsetSteps});
        axis.Target = axis.EndTarget = axis.Position;
    }
    return true;
}

}  // namespace

BlockValues ReadBlockValues(TVRunMDI& mdi, const TControl_Unit& c) {
    BlockValues v;
    for (int n = 0; n < 4; ++n)
        v.end[n] = static_cast<double>(static_cast<long double>(StrToFloat(mdi.AxisWord(n)->Text())) *
                                       c.Params.Axis[n].Convert);
    for (int n = 0; n < 4; ++n)
        v.next[n] = static_cast<double>(static_cast<long double>(StrToFloat(mdi.AxisNext(n)->Text())) *
                                        c.Params.Axis[n].Convert);
    v.feed = static_cast<double>(static_cast<long double>(StrToFloat(mdi.Fcode.Text())) * c.Params.Axis[0].Convert);
    if (v.feed < 0) throw Exception("F" + mdi.Fcode.Text() + " is a negative feed");
    v.m = Wrap32(RoundHalfEven(StrToFloat(mdi.Mcode.Text())));
    StrToFloat(mdi.Tcode.Text());
    StrToFloat(mdi.Dcode.Text());
    v.h = Wrap32(RoundHalfEven(StrToFloat(mdi.Hcode.Text())));
    if (mdi.DwellActive) v.dwellMs = StrToFloat(mdi.Pcode.Text());
    for (int n = 0; n < 4; ++n) {
        if (c.Axes[n].Present)
            v.steps[n] = StepsOf(v.end[n], c.Params.Axis[n].N_Pulses_unit, n, mdi.AxisWord(n)->Text());
    }
    if (mdi.MotionMode == 0) {
        for (int n = 0; n < 4; ++n) {
            if (c.Axes[n].Present)
                RapidSpeedWord(c.Params.Axis[n].N_Pulses_unit, RapidOverridePercent(c),
                               c.Params.GeneralParams.Max_G00_Vel);
        }
    }
    if (!FeedSpeedFits(v.feed, FeedOverridePercent(c))) throw EOverflow();
    // M98 reads its Z step only while a fixture Z is left to step.
    if (v.m == 98 && StrToFloat(Offsets->CommZ.Text()) > 0) StrToFloat(mdi.Pcode.Text());
    return v;
}

void TVRunMDI::ExecuteBlock() {
    TControl_Unit& c = *Control_Unit;
    const ResetWatch watch(c);
    const BlockValues v = ReadBlockValues(*this, c);
    // The empty line read past the program's end, and the decode of an empty
    // queue, move nothing; every other block keeps the targets of its mode.
    const bool movesAxes = !ActiveLine.Text().empty();
    for (int n = 0; n < 4; ++n) {
        BlockTarget[n] = v.end[n];
        NextTarget[n] = v.next[n];
    }
    FeedRate = v.feed;
    ActiveH = v.h;
    if (ActiveH != LastH) SelectToolLength(ActiveH);
    for (int n = 0; n < 4; ++n) {
        PathPoints[1][n] = BlockTarget[n];
        PathPoints[2][n] = NextTarget[n];
    }
    if (movesAxes) {
        for (int n = 0; n < 4; ++n) {
            TAxisState& axis = c.Axes[n];
            if (!axis.Present) continue;
            // Axes waiting for their home definition stay where they are.
            axis.Target = MotionMode == 192 && c.DefineHomePending[n] ? axis.Position : v.steps[n];
            axis.EndTarget = axis.Target;
        }
    }
    ContinuousBlock = true;
    BlockLength = PathLength(PathPoints[0], PathPoints[1]);
    if (BlockLength < kShortestBlockMm) BlockLength = kShortestBlockMm;
    CornerValue = CornerMeasure(PathPoints[0], PathPoints[1], PathPoints[2]);
    if (ExactStop) ContinuousBlock = false;
    if (MotionMode == 1 && movesAxes) FollowActive = true;
    c.TSpindle.SetText(Scode.Text());
    // Arcs and canned cycles start only from a block that names an axis: a
    // line of M, S or F words, a comment or a blank line repeats no circle
    // and drills no further hole.
    const bool startsPathMotion = movesAxes && BlockNamesAxis;
    switch (MotionMode) {
        case 0:
            if (movesAxes) SetRapidMove();
            break;
        case 1:
            if (movesAxes) SetFeedMove();
            break;
        case 2:
        case 3: {
            // The sense of G02 by plane: XY clockwise, XZ as seen along -Y.
            const double g2Direction[] = {-1.0, 1.0, -1.0};
            const double g2 = g2Direction[(Plane >= 1 && Plane <= 3 ? Plane : 1) - 1];
            ArcDirection = MotionMode == 2 ? g2 : -g2;
            if (!startsPathMotion) break;
            if (ArcActive) ArcStep();
            else StartArc();
            break;
        }
        case 10:
            if (movesAxes) ProbeMove();
            break;
        case 28:
            if (movesAxes) ReturnHome();
            break;
        case 83:
            if (startsPathMotion && !CycleActive) PeckCycle();
            break;
        case 183:
            if (startsPathMotion && !CycleActive) PeckCycleHere();
            break;
        case 192:
            if (!DefineHomesOfBlock(c)) return;
            break;
        default:
            if (IsCannedCycle(MotionMode) && startsPathMotion && !CycleActive) DrillCycle();
            break;
    }
    if (watch.ResetSince()) return;
    if (DwellActive) {
        c.Delay(v.dwellMs);
        if (watch.ResetSince()) return;
        DwellActive = false;
        Pcode.SetText("0");
    }
    if (!RunMCode(*this, c, v.m)) return;
    Mcode.SetText("-1");
    RestartActive = false;
}
