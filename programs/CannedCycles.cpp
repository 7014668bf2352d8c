// The drilling cycles G81 to G88 and the peck cycles G83 and G183. A cycle
// runs all its sub-moves inside its block: each sub-move writes the drilling
// axis's target and end target, sets the move up and runs the machine cycle
// until the progress hook sees the drilling axis at its level. The other axes
// keep the block's end point, which they reach during the first sub-move.
// After every wait the cycle looks at the reset counter and the run: once a
// Reset or the end of the run has cut it short it writes no further target,
// switches no spindle and dwells no more. Held, it takes its next step only
// after RUN.
#include "CannedCycles.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "CheckedMath.h"
#include "Errors.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kZ = 2;

double InMm(long double units, double convert) { return static_cast<double>(units * convert); }

bool FitsAxisRange(long double mm, double stepsPerMm) {
    const long double steps = mm * stepsPerMm;
    return steps >= std::numeric_limits<int32_t>::min() - 0.5L && steps < std::numeric_limits<int32_t>::max() + 0.5L;
}

bool Dwells(MotionMode mode) {
    return mode == MotionMode::DrillDwell || mode == MotionMode::Tap || mode == MotionMode::BoreDwellStop;
}
bool Pecks(MotionMode mode) { return mode == MotionMode::Peck || mode == MotionMode::PeckHere; }

// A peck cycle whose peck or retract depth is not above 0 would never reach
// its depth.
void RefuseEndlessPecks(const TVRunMDI& mdi, const CycleLevels& l) {
    if (!(l.peck > 0)) throw Exception("K" + mdi.Kcode.Text() + ": a peck cycle needs a peck depth above 0");
    if (!(l.retract > 0))
        throw Exception("Q" + mdi.Qcode.Text() + ": a peck cycle needs a depth between retracts above 0");
}

// Every level a sub-move can go to lies between the lowest and the highest
// of these.
void RefuseLevelsBeyondTheAxis(const CycleLevels& l, double stepsPerMm) {
    const long double c = l.clearance;
    for (long double mm : {static_cast<long double>(l.start), l.start + c, static_cast<long double>(l.r), l.r + c,
                           static_cast<long double>(l.depth), l.depth + c}) {
        if (!FitsAxisRange(mm, stepsPerMm)) throw Exception("The cycle's levels are beyond the axis range");
    }
}

// The drilling axis's target and end target at a level, in steps.
int32_t LevelSteps(double mm, double stepsPerMm) {
    return Wrap32(RoundHalfEven(static_cast<long double>(mm) * stepsPerMm));
}

// One running cycle: marks it running for its lifetime, runs its sub-moves,
// dwells and spindle actions, each only while the cycle has not been cut
// short, and at its normal end hands the block back to the progress hook.
// The cycle runs the machine cycles itself: the update timer is off
// meanwhile, so that it starts no cycles nested inside.
class CycleRun {
public:
    explicit CycleRun(TVRunMDI& mdi)
        : mdi_(mdi),
          m_(mdi.Machine()),
          watch_(m_),
          start_{m_.ResetCount(), m_.HoldCount()},
          levels_(ReadCycleLevels(mdi, m_, mdi.BlockTarget[DrillingAxis(mdi.Modal.plane)])),
          stepsPerMm_(m_.Parameters().Axis[levels_.axis].N_Pulses_unit),
          timerWasOn_(m_.UpdateTimerEnabled()) {
        mdi_.CycleActive = true;
        m_.EnableUpdateTimer(false);
    }
    ~CycleRun() {
        mdi_.CycleActive = false;
        mdi_.CycleMoveWait = false;
        m_.EnableUpdateTimer(timerWasOn_);
    }
    CycleRun(const CycleRun&) = delete;
    CycleRun& operator=(const CycleRun&) = delete;

    const CycleLevels& Levels() const { return levels_; }

    bool Rapid(double mm) { return SubMove(mm, false); }
    bool Feed(double mm) { return SubMove(mm, true); }

    bool Dwell() {
        if (!GoOn()) return false;
        m_.Delay(levels_.dwellMs);
        return !Ended();
    }

    // A machine cycle sends the spindle's new state at once: a dwell runs
    // no machine cycle, and a tap must stop before it reverses.
    bool StopSpindle() {
        if (!GoOn()) return false;
        m_.StopSpindle();
        m_.RunMachineCycle();
        return !Ended();
    }

    bool StartSpindle(SpindleDirection direction) {
        if (!GoOn()) return false;
        m_.StartSpindle(direction);
        m_.RunMachineCycle();
        return !Ended();
    }

    // The block ends by the progress hook's normal test, from where the
    // drilling axis stands: the next block's path starts there, and the
    // blocks that drill no hole leave the axis there.
    bool Finish() {
        if (Ended()) return false;
        mdi_.BlockTarget[levels_.axis] = lastLevel_;
        mdi_.LastHoleLevelKnown = true;
        mdi_.LastHoleAxis = levels_.axis;
        mdi_.LastHoleLevel = lastLevel_;
        m_.SetMoveActive(true);
        return true;
    }

private:
    bool Ended() const {
        return watch_.ResetSince() || !mdi_.CycleActive || !m_.ProgramRunning() || !m_.PortOpen();
    }

    // The cycle's waits run the machine cycles here; a Reset, the end of the
    // run or a closed port ends them, a HOLD does not.
    MoveWaitEnd WaitUntil(std::function<bool()> ended) {
        MoveWait wait;
        wait.since = start_;
        wait.ended = std::move(ended);
        wait.abandoned = [this] { return !mdi_.CycleActive || !m_.ProgramRunning(); };
        return m_.AwaitMoveEnd(wait);
    }

    // A HOLD (or a feed move that the spindle interlock refused) stops the
    // move; the cycle's next step waits for RUN, which sets it going again,
    // running the machine cycle meanwhile. A hold asked for during a dwell
    // is carried out first.
    bool GoOn() {
        return WaitUntil([this] { return !m_.HoldRequested() && m_.MoveActive(); }) == MoveWaitEnd::MoveEnded;
    }

    bool SubMove(double mm, bool feed) {
        if (!GoOn()) return false;
        AxisValues level;
        level[levels_.axis] = LevelSteps(mm, stepsPerMm_);
        m_.SetTargets(level);
        m_.SetEndTargets(level);
        lastLevel_ = mm;
        mdi_.CycleFeedMove = feed;
        if (feed) mdi_.SetFeedMove();
        else mdi_.SetRapidMove();
        mdi_.CycleMoveWait = true;
        return WaitUntil([this] { return !mdi_.CycleMoveWait; }) == MoveWaitEnd::MoveEnded;
    }

    TVRunMDI& mdi_;
    MachineInterface& m_;
    const MachineResetWatch watch_;
    const SequenceStart start_;
    const CycleLevels levels_;
    const double stepsPerMm_;
    const bool timerWasOn_;
    double lastLevel_ = levels_.start;
};

// What G82, G84, G85 and G88 do at the bottom of the hole; G81, G86 and G87
// nothing.
bool AtTheBottom(CycleRun& cycle, MotionMode mode) {
    switch (mode) {
        case MotionMode::DrillDwell: return cycle.Dwell();
        case MotionMode::Tap:
            return cycle.StopSpindle() && cycle.Dwell() && cycle.StartSpindle(SpindleDirection::Reverse) &&
                   cycle.Feed(cycle.Levels().r);
        case MotionMode::Bore: return cycle.Feed(cycle.Levels().r);
        case MotionMode::BoreDwellStop: return cycle.Dwell() && cycle.StopSpindle();
        default: return true;
    }
}

// What G84 and G88 do back at the start level.
bool AtTheStartLevel(CycleRun& cycle, MotionMode mode) {
    switch (mode) {
        case MotionMode::Tap:
            return cycle.StopSpindle() && cycle.Dwell() && cycle.StartSpindle(SpindleDirection::Forward);
        case MotionMode::BoreDwellStop: return cycle.StartSpindle(SpindleDirection::Forward);
        default: return true;
    }
}

// Pecks from `bottom` down to the depth, in segments that each end with a
// full retract to R. A segment's pecks go K deeper each, lifting by the
// clearance after each, and never deeper than n x Q below R; the last
// segment's pecks that are left go to the depth again.
bool PeckDown(CycleRun& cycle, long double bottom) {
    const CycleLevels& l = cycle.Levels();
    long double next = bottom;
    int segment = 0;
    do {
        ++segment;
        if (!cycle.Rapid(static_cast<double>(bottom + l.clearance))) return false;
        int peck = 0;
        do {
            ++peck;
            next = bottom - l.peck;
            if (peck * static_cast<long double>(l.peck) > l.retract)
                next = l.r - segment * static_cast<long double>(l.retract);
            if (next <= l.depth) next = l.depth;
            if (!cycle.Feed(static_cast<double>(next)) || !cycle.Rapid(static_cast<double>(next + l.clearance)))
                return false;
            bottom = next;
        } while (peck * static_cast<long double>(l.peck) < l.retract);
        if (!cycle.Rapid(l.r)) return false;
    } while (next > l.depth);
    return true;
}

}  // namespace

CycleLevels ReadCycleLevels(const TVRunMDI& mdi, const AxisMoves& machine, double depthMm) {
    const TParameters& params = machine.Parameters();
    const double convertZ = params.Axis[kZ].Convert;
    CycleLevels l;
    l.axis = DrillingAxis(mdi.Modal.plane);
    l.r = InMm(StrToFloat(mdi.Rcode.Text()), convertZ);
    l.peck = InMm(StrToFloat(mdi.Kcode.Text()), convertZ);
    l.retract = InMm(StrToFloat(mdi.Qcode.Text()), convertZ);
    if (Dwells(mdi.Modal.motion)) l.dwellMs = StrToFloat(mdi.Pcode.Text());
    l.depth = depthMm;
    l.clearance = params.GeneralParams.G83_Dist;
    const double stepsPerMm = params.Axis[l.axis].N_Pulses_unit;
    l.start = mdi.Modal.returnLevel == ReturnLevel::R
                  ? l.r
                  : static_cast<double>(CheckedDiv(machine.Position(l.axis), stepsPerMm));
    if (Pecks(mdi.Modal.motion)) RefuseEndlessPecks(mdi, l);
    RefuseLevelsBeyondTheAxis(l, stepsPerMm);
    return l;
}

bool TVRunMDI::DrillCycle() {
    CycleRun cycle(*this);
    const CycleLevels& l = cycle.Levels();
    const MotionMode mode = Modal.motion;
    return cycle.Rapid(l.start) && cycle.Rapid(l.r) && cycle.Feed(l.depth) && AtTheBottom(cycle, mode) &&
           cycle.Rapid(l.r) && cycle.Rapid(l.start) && AtTheStartLevel(cycle, mode) && cycle.Finish();
}

bool TVRunMDI::PeckCycle() {
    CycleRun cycle(*this);
    const CycleLevels& l = cycle.Levels();
    return cycle.Rapid(l.start) && cycle.Rapid(l.r) && PeckDown(cycle, l.r) && cycle.Rapid(l.start) &&
           cycle.Finish();
}

bool TVRunMDI::PeckCycleHere() {
    CycleRun cycle(*this);
    const CycleLevels& l = cycle.Levels();
    return PeckDown(cycle, l.start) && cycle.Rapid(l.start) && cycle.Finish();
}
