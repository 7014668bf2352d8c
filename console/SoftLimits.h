#pragma once
// The soft limits as the console's own sequences meet them. The machine
// cycle holds an axis that has passed a limit and is driven further out;
// a positioning move checks its targets by the same rule before it writes
// any. Either way the stop is noted, so that the sequence under way ends
// with a status line that names the axis and the limit instead of the
// cycle's bare "Overtravel".
#include <cstdint>
#include <optional>
#include <string>

class TControl_Unit;

struct SoftLimitStop {
    int axis = -1;
    int side = 0;  // +1: Limit_pos, -1: Limit_Neg
};

// The limit that machine position `machineSteps` of `axis` lies beyond
// while the axis is driven further out, `direction` +1 plus and -1 minus
// (0 standing). None for an axis that is not homed, or while "Home" is
// ticked.
std::optional<SoftLimitStop> SoftLimitPassed(const TControl_Unit& c, int axis, long double machineSteps,
                                             int direction);

// "Z soft limit -100 mm: tool change ended". The limit is in millimetres of
// machine position, as the parameters hold it, whatever the unit system.
std::string SoftLimitStopText(const TControl_Unit& c, SoftLimitStop stop, const std::string& what);

// Notes the console's count of soft-limit stops when a sequence begins.
class SoftLimitWatch {
public:
    explicit SoftLimitWatch(const TControl_Unit& c);
    bool StopSince() const;
    // When a soft limit stopped the axes since the sequence began, shows
    // SoftLimitStopText of the last one in the status line; true then.
    bool ShowStop(TControl_Unit& c, const std::string& what) const;

private:
    const TControl_Unit& c_;
    uint64_t noted_;
};
