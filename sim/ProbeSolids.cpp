/*
 * Tests whether a probe-tip point lies in a solid and measures how deep it is. Contains is the
 * closed test for each kind of solid. Depth calls it first and returns -1 for a point outside;
 * otherwise it takes the nearest face distance. DeepestInside takes the largest depth over the
 * list. The name functions map kinds to scenario-file names and back.
 */
#include "ProbeSolids.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

long double Square(long double v) { return v * v; }

// Squared distances are compared, so no square root is needed; <= puts the rim inside.
bool InsideCircle(const Solid& s, const Point3& p) {
    return Square(p.x - s.cx) + Square(p.y - s.cy) <= Square(s.radius);
}

// The strict test keeps the rim of a bore's hole with the wall, which stays solid.
bool StrictlyInsideCircle(const Solid& s, const Point3& p) {
    return Square(p.x - s.cx) + Square(p.y - s.cy) < Square(s.radius);
}

long double Radial(const Solid& s, const Point3& p) { return std::hypot(p.x - s.cx, p.y - s.cy); }

constexpr long double kOutside = -1;

}  // namespace

long double Solid::Depth(const Point3& p) const {
    if (!Contains(p)) return kOutside;
    switch (kind) {
        case SolidKind::FlatSurface:
            return top - p.z;
        case SolidKind::Box:
            return std::min({p.x - x1, x2 - p.x, p.y - y1, y2 - p.y, p.z - z1, z2 - p.z});
        case SolidKind::RoundBoss:
            return std::min({radius - Radial(*this, p), top - p.z, p.z - bottom});
        case SolidKind::RoundBore: {
            const long double floor = top - depth;
            const long double fromWall = Radial(*this, p) - radius;
            // Contains only passes a point inside the hole's radius when it is at or below the
            // floor, so only the floor is near: top 10 and depth 4 give floor 6, and a point at z
            // 5 is 1 deep.
            if (fromWall < 0) return floor - p.z;  // under the hole
            // In the wall above the floor, the nearer of the plate's top and the hole's wall
            // counts.
            if (p.z > floor) return std::min(top - p.z, fromWall);
            // Below the floor and outside the hole's radius, the distance to the hole's bottom
            // edge is used: 3 mm out and 4 mm down gives 5, unless the top is nearer.
            return std::min(top - p.z, std::hypot(fromWall, floor - p.z));
        }
        case SolidKind::ToolSensor:
            return std::min(radius - Radial(*this, p), top - p.z);
    }
    // Reached only for a value outside the enum; it is reported as outside.
    return kOutside;
}

long double DeepestInside(const std::vector<Solid>& solids, const Point3& p) {
    long double deepest = kOutside;
    // Starting from -1 means an empty list, or a point in no solid, yields -1.
    for (const auto& solid : solids) deepest = std::max(deepest, solid.Depth(p));
    return deepest;
}

bool Solid::Contains(const Point3& p) const {
    switch (kind) {
        case SolidKind::FlatSurface:
            return p.z <= top;
        case SolidKind::Box:
            return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2 && p.z >= z1 && p.z <= z2;
        case SolidKind::RoundBoss:
            return InsideCircle(*this, p) && p.z >= bottom && p.z <= top;
        case SolidKind::RoundBore:
            if (p.z > top) return false;
            // At or below the floor the plate is solid everywhere, under the hole as well.
            if (p.z <= top - depth) return true;
            return !StrictlyInsideCircle(*this, p);  // the wall of the hole is solid
        case SolidKind::ToolSensor:
            return InsideCircle(*this, p) && p.z <= top;
    }
    return false;
}

bool AnySolidContains(const std::vector<Solid>& solids, const Point3& p) {
    for (const auto& solid : solids) {
        if (solid.Contains(p)) return true;
    }
    return false;
}

const char* SolidKindName(SolidKind kind) {
    switch (kind) {
        case SolidKind::FlatSurface: return "flat";
        case SolidKind::Box: return "box";
        case SolidKind::RoundBoss: return "boss";
        case SolidKind::RoundBore: return "bore";
        case SolidKind::ToolSensor: return "sensor";
    }
    return "";
}

// A name that matches no kind leaves `kind` untouched and returns false.
bool SolidKindFromName(const std::string& name, SolidKind& kind) {
    for (SolidKind k : {SolidKind::FlatSurface, SolidKind::Box, SolidKind::RoundBoss, SolidKind::RoundBore,
                        SolidKind::ToolSensor}) {
        if (name == SolidKindName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

}  // namespace sim
