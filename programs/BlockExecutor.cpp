// Executing one decoded block: end points and feed from the registers, the
// block's length, corner and hand-over for the look-ahead, the motion of its
// mode, a G04 dwell and its M code. Every value is read and checked before
// anything is written, and the block's targets (with the tool length of its
// H word) are written only once its motion has been accepted: a block that
// fails or whose motion is refused moves nothing.
#include "BlockExecutor.h"

#include <algorithm>
#include <string>

#include "AxisStepRange.h"
#include "BlockCheck.h"
#include "BlockDecoder.h"
#include "CannedCycles.h"
#include "Errors.h"
#include "LineNamedErrors.h"
#include "MachineInterface.h"
#include "MoveSetup.h"
#include "NumberText.h"
#include "PathGeometry.h"
#include "Rounding.h"
#include "RunMDI.h"
#include "Variables.h"

namespace {

constexpr int kZ = 2;
constexpr double kShortestBlockMm = 0.0001;
constexpr char kAxisLetters[] = "XYZA";

// The empty line read past the program's end, and the decode of an empty
// queue, move nothing; every other block keeps the targets of its mode.
bool MovesAxes(const TVRunMDI& mdi) { return !mdi.ActiveLine.Text().empty(); }

// Under G02/G03, a centre word of the block's plane (I or J in XY, I or K in
// XZ, J or K in YZ).
bool NamesCentreOfPlane(const TVRunMDI& mdi) {
    const PlaneAxes axes = AxesOf(mdi.Modal.plane);
    return IsArc(mdi.Modal.motion) && (mdi.CentreNamed[axes.first] || mdi.CentreNamed[axes.second]);
}

// Arcs and canned cycles start only from a block that names an axis, or an
// arc from one that names a centre word of its plane: that block's end is
// where the axes stand, and it cuts the full circle about that centre. A
// line of M, S or F words, a comment or a blank line repeats no circle and
// drills no further hole.
bool StartsPathMotion(const TVRunMDI& mdi) {
    return MovesAxes(mdi) && (mdi.BlockNamesAxis || NamesCentreOfPlane(mdi));
}

// A radius without an end point other than the start gives no circle: the
// centre could lie anywhere on a circle of that radius about the start.
void RefuseRadiusWithoutAxisWord(const TVRunMDI& mdi) {
    if (IsArc(mdi.Modal.motion) && mdi.ArcByRadius && !mdi.BlockNamesAxis && MovesAxes(mdi))
        throw Exception("R" + ShortWord(mdi.Rcode.Text()) +
                        " without an axis word: a radius gives no full circle");
}

bool StartsCannedCycle(const TVRunMDI& mdi) {
    return IsCannedCycle(mdi.Modal.motion) && StartsPathMotion(mdi) && !mdi.CycleActive;
}

// Under a canned cycle a block that names no axis (M codes, a T word) drills
// no hole and moves nothing: the drilling axis's registers still hold the
// depth of the last hole, and the other axes stand at it.
bool DrillsNoHole(const TVRunMDI& mdi) { return IsCannedCycle(mdi.Modal.motion) && !StartsCannedCycle(mdi); }

// The block sets up a move at its feed: a G01 line, or the start of an arc or
// a canned cycle.
bool SetsUpFeedMotion(const TVRunMDI& mdi) {
    switch (mdi.Modal.motion) {
        case MotionMode::Feed: return MovesAxes(mdi);
        case MotionMode::ClockwiseArc:
        case MotionMode::CounterClockwiseArc: return StartsPathMotion(mdi) && !mdi.ArcActive;
        default: return StartsCannedCycle(mdi);
    }
}

void CheckStepsFit(double mm, double stepsPerMm, int axis, const std::string& registerText) {
    const int64_t steps = RoundHalfEven(static_cast<long double>(mm) * stepsPerMm);
    if (steps != static_cast<int32_t>(steps))
        throw Exception(std::string(1, kAxisLetters[axis]) + registerText + " is beyond the axis range");
}

// The controller takes the target plus the offsets in force (work, fixture
// and, on Z, the tool length of the block's H word): that sum, worked out
// in 64 bits, must fit its 32-bit range too, or the axis would be sent the
// wrong way.
void CheckTargetWithOffsetsFits(TVRunMDI& mdi, const MachineInterface& m, const BlockValues& v) {
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.AxisPresent(n)) continue;
        int64_t offset = m.OffsetSteps(n);
        if (n == kZ && v.h != mdi.LastH) {
            const TVRunMDI::ToolLengthChange change = mdi.ToolLengthOf(v.h);
            if (change.zOffsetChanges) offset = change.zOffsetSteps;
        }
        const int64_t target = RoundHalfEven(static_cast<long double>(v.end[n]) * m.Parameters().Axis[n].N_Pulses_unit);
        if (!FitsAxisRange(target + offset))
            throw Exception(std::string(1, kAxisLetters[n]) + mdi.AxisWord(n)->Text() +
                            " with the offsets in force is beyond the axis range");
    }
}

double LargestStepsPerMm(const MachineInterface& m) {
    double largest = 0;
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n)) largest = std::max(largest, m.Parameters().Axis[n].N_Pulses_unit);
    }
    return largest;
}

// G192: the axes named in the block become the controller's home now, and
// each stays where it stands at its new position (the controller counts it
// as 0 from here). Returns false when a Reset ran during the definitions.
bool DefineHomesOfBlock(MachineInterface& m) {
    const MachineResetWatch watch(m);
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.HomeDefinitionPending(n)) continue;
        m.DefineHomeHere(n);
        if (watch.ResetSince()) return false;
    }
    return true;
}

// Where the path goes on from the block's end, for its corner: the next
// block's end point, or, when the next line names no axis (an M, S or F
// line, a comment), that of the first queued line that does; with none, the
// block's own end (no corner).
void SetPathAhead(TVRunMDI& mdi, const MachineInterface& m, const decoder::QueueAhead& ahead) {
    for (int n = 0; n < kAxisCount; ++n) {
        if (ahead.axisLine == 1) mdi.PathPoints[2][n] = mdi.NextTarget[n];
        else if (ahead.axisLine > 1)
            mdi.PathPoints[2][n] =
                static_cast<double>(static_cast<long double>(ahead.axisUnits[n]) * m.Parameters().Axis[n].Convert);
        else mdi.PathPoints[2][n] = mdi.BlockTarget[n];
    }
}

// The motion of the block's mode. The arcs take the block's targets
// themselves once they accept the block; the canned cycles, the return home
// and the probe move start from the block's targets, their values having
// been checked with the block's. Returns false when a Reset ran meanwhile or
// a cycle or probe move was cut short.
bool StartBlockMotion(TVRunMDI& mdi, MachineInterface& m) {
    const bool movesAxes = MovesAxes(mdi);
    const bool startsPathMotion = StartsPathMotion(mdi);
    switch (mdi.Modal.motion) {
        case MotionMode::Rapid:
            if (!movesAxes) break;
            TakeBlockTargets(mdi, m);
            mdi.SetRapidMove();
            break;
        case MotionMode::Feed:
            if (!movesAxes) break;
            TakeBlockTargets(mdi, m);
            mdi.FollowActive = true;
            mdi.FollowRemaining = mdi.BlockLength;
            mdi.SetFeedMove();
            break;
        case MotionMode::ClockwiseArc:
        case MotionMode::CounterClockwiseArc: {
            mdi.ArcDirection = ArcSense(mdi.Modal.motion, mdi.Modal.plane);
            if (!startsPathMotion) {
                if (movesAxes) TakeBlockTargets(mdi, m);
                break;
            }
            if (mdi.ArcActive) mdi.ArcStep();
            else mdi.StartArc();
            break;
        }
        case MotionMode::Probe:
            if (!movesAxes) break;
            TakeBlockTargets(mdi, m);
            return mdi.ProbeMove();
        case MotionMode::ReturnHome:
            if (!movesAxes) break;
            TakeBlockTargets(mdi, m);
            mdi.ReturnHome();
            break;
        case MotionMode::DefineHome:
            if (movesAxes) TakeBlockTargets(mdi, m);
            return DefineHomesOfBlock(m);
        default:
            if (StartsCannedCycle(mdi)) {
                TakeBlockTargets(mdi, m);
                if (mdi.Modal.motion == MotionMode::Peck) return mdi.PeckCycle();
                if (mdi.Modal.motion == MotionMode::PeckHere) return mdi.PeckCycleHere();
                return mdi.DrillCycle();
            }
            if (movesAxes && !DrillsNoHole(mdi)) TakeBlockTargets(mdi, m);
            break;
    }
    return true;
}

}  // namespace

// Axes waiting for their home definition (G192) stay where they are. The
// steps were checked to fit 32 bits when the block's values were read.
void TakeBlockTargets(TVRunMDI& mdi, MachineInterface& m) {
    if (mdi.ActiveH != mdi.LastH) mdi.SelectToolLength(mdi.ActiveH);
    AxisValues targets;
    for (int n = 0; n < kAxisCount; ++n) {
        if (!m.AxisPresent(n)) continue;
        targets[n] = mdi.Modal.motion == MotionMode::DefineHome && m.HomeDefinitionPending(n)
                         ? m.Position(n)
                         : Wrap32(RoundHalfEven(static_cast<long double>(mdi.BlockTarget[n]) *
                                                m.Parameters().Axis[n].N_Pulses_unit));
    }
    m.SetTargets(targets);
    m.SetEndTargets(targets);
}

BlockValues ReadBlockValues(TVRunMDI& mdi, const MachineInterface& m) {
    const TParameters& params = m.Parameters();
    BlockValues v;
    for (int n = 0; n < kAxisCount; ++n)
        v.end[n] = static_cast<double>(static_cast<long double>(mdi.AxisWord(n)->Number()) *
                                       params.Axis[n].Convert);
    // The next block's end point is the next line's: its error names that line.
    try {
        for (int n = 0; n < kAxisCount; ++n)
            v.next[n] = static_cast<double>(static_cast<long double>(mdi.AxisNext(n)->Number()) *
                                            params.Axis[n].Convert);
    } catch (...) {
        mdi.RethrowNamingQueuedLine(1);
    }
    v.feed = static_cast<double>(static_cast<long double>(mdi.Fcode.Number()) * params.Axis[0].Convert);
    if (v.feed < 0) throw Exception("F" + mdi.Fcode.Text() + " is a negative feed");
    v.m = Wrap32(RoundHalfEven(mdi.Mcode.Number()));
    mdi.Tcode.Number();
    mdi.Dcode.Number();
    v.h = Wrap32(RoundHalfEven(mdi.Hcode.Number()));
    if (mdi.DwellActive) v.dwellMs = mdi.Pcode.Number();
    RefuseRadiusWithoutAxisWord(mdi);
    // At feed 0 a feed move would never get anywhere.
    if (v.feed == 0 && SetsUpFeedMotion(mdi)) throw Exception("NO FEED programed in G01");
    if (StartsCannedCycle(mdi)) ReadCycleLevels(mdi, m, v.end[DrillingAxis(mdi.Modal.plane)]);
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n)) CheckStepsFit(v.end[n], params.Axis[n].N_Pulses_unit, n, mdi.AxisWord(n)->Text());
    }
    if (MovesAxes(mdi)) CheckTargetWithOffsetsFits(mdi, m, v);
    if (mdi.Modal.motion == MotionMode::Rapid) {
        for (int n = 0; n < kAxisCount; ++n) {
            if (m.AxisPresent(n))
                RapidSpeedWord(params.Axis[n].N_Pulses_unit, RapidOverridePercent(m),
                               params.GeneralParams.Max_G00_Vel);
        }
    }
    if (!FeedSpeedFits(v.feed, FeedOverridePercent(m), LargestStepsPerMm(m))) throw EOverflow();
    // M98 reads its Z step only while a fixture Z is left to step.
    if (v.m == 98 && OffsetsEditValue(m, OffsetsTable::Fixture, kZ) > 0) mdi.Pcode.Number();
    return v;
}

void TVRunMDI::ExecuteBlock() {
    MachineInterface& m = Machine();
    const MachineResetWatch watch(m);
    const BlockValues v = ReadBlockValues(*this, m);
    const decoder::QueueAhead ahead = decoder::ReadQueueAhead(*this);
    for (int n = 0; n < kAxisCount; ++n) {
        BlockTarget[n] = v.end[n];
        NextTarget[n] = v.next[n];
    }
    // A full circle written without axis words ends where this block ends,
    // as if its line named the plane's axes there.
    if (ahead.axisLine == 1 && ahead.circleWhereActiveEnds) {
        const PlaneAxes axes = AxesOf(ahead.circlePlane);
        NextTarget[axes.first] = BlockTarget[axes.first];
        NextTarget[axes.second] = BlockTarget[axes.second];
    }
    // A block that drills no hole ends where the last hole left the drilling
    // axis, not at the depth its register still holds: the next block's
    // path (a followed line) starts there.
    if (DrillsNoHole(*this) && LastHoleLevelKnown) BlockTarget[LastHoleAxis] = LastHoleLevel;
    FeedRate = v.feed;
    ActiveH = v.h;
    for (int n = 0; n < kAxisCount; ++n) PathPoints[1][n] = BlockTarget[n];
    SetPathAhead(*this, m, ahead);
    const PathCorner corner = MeasurePathCorner(PathPoints[0], PathPoints[1], PathPoints[2]);
    BlockLength = corner.lengthIn;
    if (BlockLength < kShortestBlockMm) BlockLength = kShortestBlockMm;
    CornerValue = corner.measure;
    // Into a rapid, or where the path turns back, the block's end point is
    // reached before the next block starts, as under G61.
    ContinuousBlock = !Modal.exactStop && ahead.nextMotionMode != MotionMode::Rapid && !corner.turnsBack;
    m.ShowSpindleSpeed(Scode.Text());
    if (!StartBlockMotion(*this, m) || watch.ResetSince()) return;
    if (DwellActive) {
        m.Delay(v.dwellMs);
        if (watch.ResetSince()) return;
        DwellActive = false;
        Pcode.SetText("0");
    }
    if (!RunMCode(*this, m, v.m)) return;
    Mcode.SetText("-1");
    RestartActive = false;
}
