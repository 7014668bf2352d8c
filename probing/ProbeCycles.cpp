// The frame every probe cycle runs in, the four single-side touches and the
// Z touch. Every touch is taken twice: a fast touch finds the edge, the probe
// backs off, and a slow touch from close by gives the point where the probe
// is left. The touches write nothing into the offset tables.
#include <numbers>

#include "AxisMoves.h"
#include "MachineWaits.h"
#include "NumberText.h"
#include "Offsets.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2, kA = 3;
constexpr double kPi = std::numbers::pi;

struct SideTouch {
    double angle;   // toward the edge
    int axis;       // the probed axis
    double backOff; // mm from the first touch, away from the edge
};

// "X +", "X -", "Y +", "Y-".
constexpr SideTouch kSideTouches[] = {{0, kX, -1}, {kPi, kX, +1}, {kPi / 2, kY, -1}, {3 * kPi / 2, kY, +1}};

// Shows the panel again and "Iddle" however the cycle's steps end; a wait
// that an error left behind ends with the cycle.
class CycleEndSteps {
public:
    CycleEndSteps(TOffsets& w, AxisMoves& moves) : w_(w), moves_(moves) {}
    ~CycleEndSteps() {
        moves_.MarkConsoleMove(ConsoleMove::Probing, false);
        moves_.MarkConsoleMove(ConsoleMove::Positioning, false);
        if (w_.SensorCheck.Checked()) w_.ShowProbeControls();
        w_.SensorProgress.SetCaption("Iddle");
    }
    CycleEndSteps(const CycleEndSteps&) = delete;
    CycleEndSteps& operator=(const CycleEndSteps&) = delete;

private:
    TOffsets& w_;
    AxisMoves& moves_;
};

}  // namespace

bool TOffsets::RunProbeCycle(SlowFeed slow, bool boss, const std::function<void()>& steps) {
    ProbingServices& services = Services();
    const TParameters& params = services.Parameters();
    // The program's moves and the cycle's would drive the same axes.
    if (services.RefuseWhileMachineBusy()) return false;
    RunningProbeCycle cycle;
    cycle.feeds = ReadProbeFeeds(Feed.Text(), services.ManualVelocityText(), params.Axis[kX].Convert);
    const double slowFeed = slow == SlowFeed::Side ? cycle.feeds.slowSide : cycle.feeds.slowZ;
    if (!(cycle.feeds.fast > 0) || !(slowFeed > 0)) {
        services.ShowStatus("Feed " + Feed.Text() + ": the probing feeds must be above 0");
        return false;
    }
    if (boss) {
        const double down = StrToFloat(ZDeep.Text());
        const double side = StrToFloat(LDist.Text());
        if (!(down > 0)) {
            services.ShowStatus("Down Dist " + ZDeep.Text() + " must be above 0");
            return false;
        }
        if (!(side > 0)) {
            services.ShowStatus("Side Dist " + LDist.Text() + " must be above 0");
            return false;
        }
        cycle.downMm = static_cast<double>(static_cast<long double>(down) * params.Axis[kZ].Convert);
        for (int n : {kX, kY})
            cycle.sideStepMm[n] = static_cast<double>(static_cast<long double>(side) * params.Axis[n].Convert);
    }
    AxisMoves& m = Moves();
    cycle.resetCount = Waits().ResetCount();
    cycle.holdCount = Waits().HoldCount();
    probeCycle_ = cycle;
    HideProbeControls();
    m.MarkConsoleMove(ConsoleMove::Probing, true);
    SensorProgress.SetCaption("In Progress");
    for (int n = 0; n < kAxisCount; ++n)
        probeCycle_.start[n] = static_cast<double>(static_cast<long double>(m.Position(n)) /
                                                   m.Parameters().Axis[n].N_Pulses_unit);
    const CycleEndSteps endSteps(*this, m);
    const ProbingSoftLimitWatch softLimits(services);
    steps();
    // A centre cycle's closing Reset writes "Reset" over the reason the
    // cycle stopped: the operator must still read it.
    if (probeCycle_.touchMissing) ShowNoTouch();
    softLimits.ShowStop("probe cycle");
    return !ProbeCycleEnded();
}

void TOffsets::PositiveXClick() { SingleSideTouch(0); }
void TOffsets::NegativeXClick() { SingleSideTouch(1); }
void TOffsets::PositiveYClick() { SingleSideTouch(2); }
void TOffsets::NegativeYClick() { SingleSideTouch(3); }

// Fast to the edge, back off 1 mm, slow to the edge; the probe is left at
// the second touch, the other axes where the cycle started.
void TOffsets::SingleSideTouch(int side) {
    RunProbeCycle(SlowFeed::Side, false, [this, side] {
        const SideTouch& touch = kSideTouches[side];
        const double* s = probeCycle_.start;
        const double convert = Services().Parameters().Axis[touch.axis].Convert;
        double point[kAxisCount] = {s[kX], s[kY], s[kZ], s[kA]};
        VRunMDI->FeedRate = probeCycle_.feeds.fast;
        ProbeAlong(touch.angle);
        point[touch.axis] = CycleTouchPoint[touch.axis] * convert + touch.backOff;
        MoveToPoint(point[kX], point[kY], point[kZ], point[kA]);
        VRunMDI->FeedRate = probeCycle_.feeds.slowSide;
        ProbeAlong(touch.angle);
        point[touch.axis] = CycleTouchPoint[touch.axis] * convert;
        MoveToPoint(point[kX], point[kY], point[kZ], point[kA]);
    });
}

void TOffsets::NegativeZClick() { SensorNegativeZ(); }

// Fast down to the surface, up to 2 mm above the touch, slow down again; the
// probe is left at the second touch.
bool TOffsets::SensorNegativeZ() {
    return RunProbeCycle(SlowFeed::Z, false, [this] {
        const double* s = probeCycle_.start;
        const double convert = Services().Parameters().Axis[kZ].Convert;
        PlungeAndTouchZ(probeCycle_.feeds.fast);
        MoveToPoint(s[kX], s[kY], CycleTouchPoint[kZ] * convert + 2, s[kA]);
        PlungeAndTouchZ(probeCycle_.feeds.slowZ);
        MoveToPoint(s[kX], s[kY], CycleTouchPoint[kZ] * convert, s[kA]);
    });
}
