// Arcs and helices. StartArc plans the arc of a G02/G03 block once: centre,
// radius, start and end angles, sweep and angular step. ArcStep then places
// the commanded point, once per machine cycle, one angular step ahead of
// where the axes actually stand on the circle, until the end angle is
// reached; the plane's normal axis and A move in proportion to the angle
// travelled. The point follows the axes, not the previous point, so a slow
// axis holds it back and the arc is followed one step ahead whatever the lag.
#include <cmath>
#include <string>

#include "BlockCheck.h"
#include "BlockExecutor.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "LineNamedErrors.h"
#include "MachineInterface.h"
#include "MoveSetup.h"
#include "NumberText.h"
#include "PathGeometry.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kA = 3;

// The pi that arcs are planned with: the centre of a radius arc, the wrap of
// the sweep and the sweep of a full circle. Kept at 3.14159, as the console
// has always planned its arcs, so that a program cuts the arc it always cut:
// the difference from pi (2.7e-6) moves a radius arc's centre by 1.3e-6 of
// its distance from the chord and changes the helix and A proportions by
// less than 1e-6, well below a step. The stepping itself wraps its angles at
// full precision.
constexpr double kArcPi = 3.14159;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;

// A length for a message, to 4 decimals.
std::string MmText(double mm) { return FloatToStr(RoundHalfEven(static_cast<long double>(mm) * 10000) * 0.0001L); }

// A register's value in mm.
double Mm(const TEdit& reg, const Taxis_par& axis) {
    return static_cast<double>(static_cast<long double>(reg.Number()) * axis.Convert);
}

// The centre offset of an axis: I for X, J for Y, K for Z.
const TEdit& CentreOffset(const TVRunMDI& mdi, int axis) {
    const TEdit* offsets[] = {&mdi.Icode, &mdi.Jcode, &mdi.Kcode};
    return *offsets[axis];
}

// Into 0 <= a < 2 pi, for angles within one turn of that range.
double WrapAngle(double a) {
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

// How far apart two angles of 0 to 2 pi lie on the circle: an end angle of 0
// is as near to 2 pi - 0.01 as to 0.01.
double AngleApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::fmin(d, kTwoPi - d);
}

// How far the end point's distance from the centre may differ from the
// start's, as the rounding of the program's words explains: 0.05 mm, or
// 0.1 % of the radius where that is more.
constexpr double kEndOffCircleMm = 0.05;
constexpr double kEndOffCircleShare = 0.001;
// Decimal words are not exact in binary: an end exactly 0.05 mm off comes
// out a few 1e-15 mm more.
constexpr double kBinarySlackMm = 1e-9;

// The centre words the arc took ("I3 J0"), and those of them that its block
// did not give: they stand from an earlier line, since I, J and K keep their
// values until a line sets them, which a program written for another
// control does not expect.
std::string CentreWordsText(const TVRunMDI& mdi) {
    constexpr char kCentreLetters[] = "IJK";
    std::string used, kept;
    for (const int axis : {mdi.PlaneAxis1, mdi.PlaneAxis2}) {
        const std::string word = kCentreLetters[axis] + ShortWord(CentreOffset(mdi, axis).Text());
        used += (used.empty() ? "" : " ") + word;
        if (!mdi.CentreNamed[axis]) kept += (kept.empty() ? "" : " ") + word;
    }
    std::string text = "centre from " + used;
    if (!kept.empty())
        text += " (" + kept + " kept from an earlier line: I, J and K stay in force until a line sets them)";
    return text;
}

// An end point farther off the circle is a fault of the program: the arc
// would be cut on the start's circle and end short of the end point, or
// past it.
void RefuseEndOffTheCircle(const TVRunMDI& mdi) {
    const double endRadius = std::hypot(mdi.ArcEnd[0] - mdi.ArcCentre[0], mdi.ArcEnd[1] - mdi.ArcCentre[1]);
    const double tolerance = std::fmax(kEndOffCircleMm, kEndOffCircleShare * mdi.ArcRadius) + kBinarySlackMm;
    if (std::fabs(endRadius - mdi.ArcRadius) > tolerance)
        throw Exception("Arc end off its circle: radius " + MmText(mdi.ArcRadius) + " mm at the start, " +
                        MmText(endRadius) + " mm at the end; " + CentreWordsText(mdi));
}

int32_t TargetSteps(double mm, double stepsPerMm) {
    const int64_t steps = RoundHalfEven(static_cast<long double>(mm) * stepsPerMm);
    if (steps != static_cast<int32_t>(steps)) throw EOverflow();
    return static_cast<int32_t>(steps);
}

// The next point of the arc, worked out before anything of it is written.
struct ArcStepPoint {
    double point[3] = {};
    double a = 0;
    AxisValues targets;
    bool last = false;        // the point is the arc's end
    bool fullCircle = false;  // FullCircle after this step
};

ArcStepPoint NextArcPoint(TVRunMDI& mdi, const AxisMoves& m) {
    const TParameters& params = m.Parameters();
    const int first = mdi.PlaneAxis1, second = mdi.PlaneAxis2, normal = mdi.NormalAxis;
    const double u = static_cast<double>(CheckedDiv(m.Position(first), params.Axis[first].N_Pulses_unit));
    const double v = static_cast<double>(CheckedDiv(m.Position(second), params.Axis[second].N_Pulses_unit));
    ArcStepPoint s;
    double theta =
        WrapAngle(PointAngle(mdi.ArcCentre[0], u, mdi.ArcCentre[1], v) + mdi.ArcDirection * mdi.ArcStepAngle);
    double remaining = std::fabs(WrapAngle((mdi.ArcEndAngle - theta) * mdi.ArcDirection));
    s.fullCircle = mdi.FullCircle;
    // The end is met within one step on either side, across 0 / 2 pi too: an
    // arc ending at angle 0 whose axes stand just short of it would otherwise
    // place its point past the end, go round again and move its helix axis
    // back to the start.
    if (!s.fullCircle && AngleApart(theta, mdi.ArcEndAngle) < mdi.ArcStepAngle) {
        theta = mdi.ArcEndAngle;
        remaining = 0;
        s.last = true;
    }
    // A full circle may end only once it has passed its first quarter; until
    // then the point is still short of the whole turn.
    if (s.fullCircle && remaining > kHalfPi && remaining < kThreeHalfPi) s.fullCircle = false;
    if (s.fullCircle && remaining < kHalfPi) remaining += kTwoPi;
    const double share = remaining / mdi.ArcSweep;
    s.point[0] = std::cos(theta) * mdi.ArcRadius + mdi.ArcCentre[0];
    s.point[1] = std::sin(theta) * mdi.ArcRadius + mdi.ArcCentre[1];
    // The last step lands on the programmed end point, which may lie off
    // the start's circle by the program's rounding.
    if (s.last) {
        s.point[0] = mdi.ArcEnd[0];
        s.point[1] = mdi.ArcEnd[1];
    }
    s.point[2] = Mm(*mdi.AxisWord(normal), params.Axis[normal]) - mdi.ArcHelixDelta * share;
    s.a = Mm(mdi.Aaxis, params.Axis[kA]) - mdi.ArcADelta * share;
    s.targets[first] = TargetSteps(s.point[0], params.Axis[first].N_Pulses_unit);
    s.targets[second] = TargetSteps(s.point[1], params.Axis[second].N_Pulses_unit);
    s.targets[normal] = TargetSteps(s.point[2], params.Axis[normal].N_Pulses_unit);
    s.targets[kA] = TargetSteps(s.a, params.Axis[kA].N_Pulses_unit);
    return s;
}

// Writes the step: its point and targets first, then pending window messages
// are processed (any handler may run, a Reset too), and only a step that no
// Reset overtook sets up its move.
void TakeArcStep(TVRunMDI& mdi, AxisMoves& axes, MachineWaits& waits, const ArcStepPoint& s) {
    const MachineResetWatch watch(waits);
    for (int k = 0; k < 3; ++k) mdi.ArcPoint[k] = s.point[k];
    mdi.FullCircle = s.fullCircle;
    if (s.last) mdi.ArcActive = false;
    axes.SetTargets(s.targets);
    waits.ProcessMessages();
    if (watch.ResetSince()) return;
    mdi.SetFeedMove();
}

}  // namespace

void TVRunMDI::StartArc() {
    MachineInterface& m = Machine();
    const TParameters& params = m.Parameters();
    ArcPi = kArcPi;
    const PlaneAxes axes = AxesOf(Modal.plane);
    PlaneAxis1 = axes.first;
    PlaneAxis2 = axes.second;
    NormalAxis = axes.normal;
    const int plane[2] = {PlaneAxis1, PlaneAxis2};
    for (int k = 0; k < 2; ++k) {
        const Taxis_par& axis = params.Axis[plane[k]];
        ArcStart[k] = Mm(*AxisLast(plane[k]), axis);
        ArcCentre[k] = ArcStart[k] + Mm(CentreOffset(*this, plane[k]), axis);
        ArcEnd[k] = Mm(*AxisWord(plane[k]), axis);
    }
    if (ArcByRadius) {
        // The centre on the chord's perpendicular bisector, on the side to
        // which the arc turns: never more than half a circle, whatever R's sign.
        const double r = Mm(Rcode, params.Axis[kX]);
        const double du = ArcEnd[0] - ArcStart[0], dv = ArcEnd[1] - ArcStart[1];
        const double hSquared = r * r - (du * du + dv * dv) / 4;
        double h = 0;
        if (hSquared >= 0) h = static_cast<double>(CheckedSqrt(hSquared));
        else m.ShowStatus("Radius " + Rcode.Text() + " too short, min R calculated to fit");
        const double chord = PointAngle(ArcStart[0], ArcEnd[0], ArcStart[1], ArcEnd[1]);
        const double toCentre = chord + ArcDirection * ArcPi / 2;
        ArcCentre[0] = (ArcStart[0] + ArcEnd[0]) / 2 + h * std::cos(toCentre);
        ArcCentre[1] = (ArcStart[1] + ArcEnd[1]) / 2 + h * std::sin(toCentre);
    }
    ArcHelixDelta = static_cast<double>(
        (static_cast<long double>(StrToFloat(AxisWord(NormalAxis)->Text())) - StrToFloat(AxisLast(NormalAxis)->Text())) *
        params.Axis[NormalAxis].Convert);
    ArcADelta = static_cast<double>(
        (static_cast<long double>(StrToFloat(Aaxis.Text())) - StrToFloat(Alast.Text())) * params.Axis[kA].Convert);
    FullCircle = false;
    ArcRadius = std::hypot(ArcStart[0] - ArcCentre[0], ArcStart[1] - ArcCentre[1]);
    // Checked before any target is written: a centre on the start point
    // would divide by 0 and leave the axes running straight to the end point.
    if (!(ArcRadius > 0)) throw Exception("Arc of radius 0: its centre is its start point");
    RefuseEndOffTheCircle(*this);
    ArcMaxStep = 0.25 * std::sqrt(1 / ArcRadius);
    ArcStepAngle = static_cast<double>(static_cast<long double>(FeedOverridePercent(m)) *
                                       params.GeneralParams.K_Arc * FeedRate / ArcRadius);
    if (ArcStepAngle > ArcMaxStep) ArcStepAngle = ArcMaxStep;
    ArcEndAngle = PointAngle(ArcCentre[0], ArcEnd[0], ArcCentre[1], ArcEnd[1]);
    ArcStartAngle = PointAngle(ArcCentre[0], ArcStart[0], ArcCentre[1], ArcStart[1]);
    ArcSweep = (ArcEndAngle - ArcStartAngle) * ArcDirection;
    if (ArcSweep > 2 * ArcPi) ArcSweep -= 2 * ArcPi;
    if (ArcSweep < 0) ArcSweep += 2 * ArcPi;
    if (ArcSweep < ArcStepAngle && ArcSweep != 0) ArcStepAngle = ArcSweep;
    if (ArcStart[0] == ArcEnd[0] && ArcStart[1] == ArcEnd[1]) {
        ArcSweep = 2 * ArcPi;
        FullCircle = true;
    }
    // An arc of no sweep, or one whose point never leads the axes, would
    // never reach its end.
    if (!(ArcSweep > 0)) throw Exception("Arc of sweep 0: its end point lies at its start angle");
    if (!(ArcStepAngle > 0)) throw Exception("Arc step 0: K_Arc or the feed override is not above 0");
    // A sweep within one step (a full circle of a few micrometres) is made in
    // that one step.
    const bool oneStep = std::fabs(ArcSweep) < std::fabs(ArcStepAngle);
    if (oneStep) ArcStepAngle = ArcSweep;
    const ArcStepPoint first = NextArcPoint(*this, m);
    ArcActive = !oneStep;
    TakeBlockTargets(*this, m);
    TakeArcStep(*this, m, m, first);
}

void TVRunMDI::ArcStep() {
    MachineInterface& m = Machine();
    TakeArcStep(*this, m, m, NextArcPoint(*this, m));
}
