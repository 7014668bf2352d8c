/*
 * Checks a machine position against an axis's soft limits in thousandths of a millimetre, builds
 * the status text naming the axis and limit, and lets a sequence tell, by comparing the console's
 * stop count with the one noted at its start, whether a soft limit stopped it.
 */
#include "SoftLimits.h"

#include "CheckedMath.h"
#include "ControlUnit.h"
#include "NumberText.h"
#include "Rounding.h"

std::optional<SoftLimitStop> SoftLimitPassed(const TControl_Unit& c, int axis, long double machineSteps,
                                             int direction) {
    if (!c.Axes[axis].Homed || c.Home_Act.Checked()) return std::nullopt;
    const Taxis_par& p = c.Params.Axis[axis];
    // Thousandths of a millimetre of machine position, as the limits are kept.
    const int64_t thousandths = RoundHalfEven(CheckedDiv(machineSteps * 1000.0L, p.N_Pulses_unit));
    // Only the side the axis is driven toward counts, so an axis beyond a limit may still move
    // back; direction 0 stops nothing.
    if (direction > 0 && thousandths > p.Limit_pos) return SoftLimitStop{axis, +1};
    if (direction < 0 && thousandths < p.Limit_Neg) return SoftLimitStop{axis, -1};
    return std::nullopt;
}

std::string SoftLimitStopText(const TControl_Unit& c, SoftLimitStop stop, const std::string& what) {
    const Taxis_par& p = c.Params.Axis[stop.axis];
    // An axis without a letter is named by its index, such as Axis_2.
    const std::string letter = p.Letter_Ident.empty() ? "Axis_" + IntToStr(stop.axis) : p.Letter_Ident;
    const int32_t limit = stop.side > 0 ? p.Limit_pos : p.Limit_Neg;
    return letter + " soft limit " + FloatToStr(limit / 1000.0L) + " mm: " + what + " ended";
}

SoftLimitWatch::SoftLimitWatch(const TControl_Unit& c) : c_(c), noted_(c.Run.SoftLimitStopCount()) {}

// Any change of the count counts, however many stops came since.
bool SoftLimitWatch::StopSince() const { return c_.Run.SoftLimitStopCount() != noted_; }

bool SoftLimitWatch::ShowStop(TControl_Unit& c, const std::string& what) const {
    if (!StopSince()) return false;
    c.Edit1.SetText(SoftLimitStopText(c, c.Run.LastSoftLimitStop(), what));
    return true;
}
