// The centre of a bore, probed from inside, and of a boss, found by stepping
// out and going down beside it. Each wall or face is touched fast and then
// slow from 1 mm away; the centre on an axis is the mean of the two slow
// touches on that axis. Both leave the probe over the centre at the start
// height, write nothing into the offset tables and end with the console's
// Reset.
#include <numbers>

#include "Offsets.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2, kA = 3;
constexpr double kPi = std::numbers::pi;

// A face of the boss, in the order the cycle probes them: -X, +X, -Y, +Y.
struct BossFace {
    int axis;        // stepped out along and probed: X or Y
    double outward;  // -1: the face on the minus side
    double angle;    // toward the boss
};
constexpr BossFace kBossFaces[] = {{kX, -1, 0}, {kX, +1, kPi}, {kY, -1, kPi / 2}, {kY, +1, 3 * kPi / 2}};

}  // namespace

// Started with the probe inside the bore: both X walls along the start's Y,
// then both Y walls along the X centre.
void TOffsets::InCenterClick() {
    RunProbeCycle(SlowFeed::Side, false, [this] {
        const double* s = probeCycle_.start;
        const ProbeFeeds& feeds = probeCycle_.feeds;
        const TParameters& params = Services().Parameters();
        const double convert[2] = {params.Axis[kX].Convert, params.Axis[kY].Convert};
        auto t = [&](int axis) { return CycleTouchPoint[axis] * convert[axis]; };
        VRunMDI->FeedRate = feeds.fast;
        ProbeAlong(0);
        MoveToPoint(t(kX) - 1, s[kY], s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.slowSide;
        ProbeAlong(0);
        const double x1 = t(kX);
        MoveToPoint(s[kX], s[kY], s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.fast;
        ProbeAlong(kPi);
        MoveToPoint(t(kX) + 1, s[kY], s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.slowSide;
        ProbeAlong(kPi);
        const double cx = (x1 + t(kX)) / 2;
        MoveToPoint(cx, s[kY], s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.fast;
        ProbeAlong(kPi / 2);
        MoveToPoint(cx, t(kY) - 1, s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.slowSide;
        ProbeAlong(kPi / 2);
        const double y1 = t(kY);
        MoveToPoint(cx, s[kY], s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.fast;
        ProbeAlong(3 * kPi / 2);
        MoveToPoint(cx, t(kY) + 1, s[kZ], s[kA]);
        VRunMDI->FeedRate = feeds.slowSide;
        ProbeAlong(3 * kPi / 2);
        const double cy = (y1 + t(kY)) / 2;
        MoveToPoint(cx, cy, s[kZ], s[kA]);
        Services().ResetMachine();
        Services().ResetMachine();
    });
}

// Started with the probe above the boss: the four faces -X, +X, -Y, +Y.
// The centre on an axis is known after its second face; each face ends with
// the probe moving back over the boss, to the centre found so far.
void TOffsets::OutCenterClick() {
    RunProbeCycle(SlowFeed::Side, true, [this] {
        const double* s = probeCycle_.start;
        double centre[2] = {s[kX], s[kY]};
        double touches[4] = {};
        for (int face = 0; face < 4; ++face) {
            touches[face] = BossFaceTouch(face, centre);
            if (face % 2 == 1) centre[kBossFaces[face].axis] = (touches[face - 1] + touches[face]) / 2;
            MoveToPoint(centre[kX], centre[kY], s[kZ], s[kA]);
        }
        SensorProgress.SetCaption("Iddle");
        Services().ResetMachine();
    });
}

// One face: step out until a plunge goes down beside the boss, touch the
// face there fast and slow, and rise along it to the start height. Returns
// the slow touch on the face's axis (mm).
double TOffsets::BossFaceTouch(int faceIndex, const double centre[2]) {
    const BossFace& face = kBossFaces[faceIndex];
    const double* s = probeCycle_.start;
    const double sz = s[kZ];
    const double convert = Services().Parameters().Axis[face.axis].Convert;
    double point[kAxisCount] = {centre[kX], centre[kY], sz, s[kA]};
    auto moveTo = [&](double probed, double z) {
        point[face.axis] = probed;
        point[kZ] = z;
        MoveToPoint(point[kX], point[kY], point[kZ], point[kA]);
    };
    // After a plunge that lands on the boss the probe rises where it is,
    // then steps further out.
    double out = 0;
    VRunMDI->FeedRate = probeCycle_.feeds.fast;
    bool clear = false;
    while (!clear && !ProbeCycleEnded()) {
        moveTo(s[face.axis] + face.outward * out, sz);
        out += probeCycle_.sideStepMm[face.axis];
        moveTo(s[face.axis] + face.outward * out, sz);
        clear = PlungeZ();
    }
    VRunMDI->FeedRate = probeCycle_.feeds.fast;
    ProbeAlong(face.angle);
    moveTo(CycleTouchPoint[face.axis] * convert + face.outward, sz - probeCycle_.downMm);
    VRunMDI->FeedRate = probeCycle_.feeds.slowSide;
    ProbeAlong(face.angle);
    const double t = CycleTouchPoint[face.axis] * convert;
    moveTo(t, sz);
    return t;
}
