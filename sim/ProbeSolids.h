#pragma once
// The solids the probe tip can touch, in millimetres in the machine's fixed
// frame (physical steps / steps per mm of the X, Y and Z axes). Each solid is
// closed: a tip on its surface touches it.
#include <string>
#include <vector>

namespace sim {

struct Point3 {
    long double x = 0, y = 0, z = 0;
};

enum class SolidKind {
    FlatSurface,  // everything at or below `top`
    Box,          // x1..x2, y1..y2, z1..z2
    RoundBoss,    // cylinder at (cx, cy), `radius`, from `bottom` to `top`
    RoundBore,    // a plate with its top at `top` and a hole at (cx, cy) of
                  // `radius` and `depth`; below the hole's floor it is solid
    ToolSensor,   // a tool-length sensor: a cylinder at (cx, cy) of `radius`
                  // with its touch face at `top`, standing on the table
};

struct Solid {
    SolidKind kind = SolidKind::Box;
    long double x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    long double cx = 0, cy = 0, radius = 0, top = 0, bottom = 0, depth = 0;

    bool Contains(const Point3& p) const;
    // How far a point the solid contains lies inside it, in millimetres: 0 on
    // its surface, more the deeper it lies (the distance to the nearest
    // surface, or close to it at the bore's edges); below 0 for a point
    // outside.
    long double Depth(const Point3& p) const;
};

bool AnySolidContains(const std::vector<Solid>& solids, const Point3& p);
// The depth of the point in the solid it lies deepest in; below 0 when no
// solid contains it.
long double DeepestInside(const std::vector<Solid>& solids, const Point3& p);

// "box", "flat", "boss", "bore", "sensor": the names the scenario file uses.
const char* SolidKindName(SolidKind kind);
bool SolidKindFromName(const std::string& name, SolidKind& kind);

}  // namespace sim
