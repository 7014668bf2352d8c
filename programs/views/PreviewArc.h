#pragma once
// The program preview's arcs: centre, radius, angles and chords of an arc
// line in its plane's axes (u, v), drawn as straight chords. The constant
// 3.14159 stands for pi in the radius centre and in the turn of a full or
// wrapped arc, as in the interpreter's arcs.
#include <cstdint>

struct PreviewArcPlan {
    double CentreU = 0, CentreV = 0;
    double Radius = 0;
    double Angle = 0;     // the start's angle about the centre, unwrapped toward the end
    double EndAngle = 0;
    double Sweep = 0;     // radians, never negative
    double Step = 0;      // radians per chord
    int64_t Chords = 0;   // whole chords before the last line to the end point
};

inline constexpr double PreviewPi = 3.14159;

// direction: +1 turns from u toward v, -1 the other way. (du, dv): the centre
// offset from the start, used unless the radius is given. A radius shorter
// than half the chord gives the smallest circle through both points (centre
// on the chord's middle).
PreviewArcPlan PlanPreviewArc(int direction, double su, double sv, double eu, double ev, double du, double dv,
                              bool radiusGiven, double radius);

// The point of the circle at `angle` on the plane's axes. The chords' angles
// are the plan's Angle plus direction x Step, added up chord by chord.
void PreviewArcPoint(const PreviewArcPlan& plan, double angle, double& u, double& v);
