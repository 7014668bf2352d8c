// Setting up rapid and feed moves (speed words, the active move, the timed
// tool's feed time), the look-ahead of a G01 line, and the tool length and
// radius that the H and D words select.
#include "MoveSetup.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "AxisStepRange.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "PathGeometry.h"
#include "Rounding.h"
#include "RunMDI.h"

namespace {

constexpr int kZ = 2;
// A followed G01 shorter than this ends its following at once (mm).
constexpr double kShortestFollowedBlockMm = 0.01;

int32_t SpeedWord(long double value) {
    const int64_t word = RoundHalfEven(value);
    if (word > std::numeric_limits<int32_t>::max() || word < std::numeric_limits<int32_t>::min()) throw EOverflow();
    return static_cast<int32_t>(word);
}

// 0.3 x steps per mm, computed so that 1000 steps per mm gives exactly 300.
long double FeedFactor(double stepsPerMm) { return static_cast<long double>(stepsPerMm) * 3 / 10; }

// ToolTime has entries for the edition's tools only; a tool number outside
// them (set by hand or from a T word) is timed nowhere.
void TakeFeedTimeOff(TVRunMDI& mdi, MachineInterface& m, double now) {
    if (mdi.TimedTool < 0 || mdi.TimedTool > mdi.Rules().ToolCount()) return;
    const double left = m.Parameters().GeneralParams.ToolTime[mdi.TimedTool];
    m.SetToolTimeLeft(mdi.TimedTool, static_cast<double>(static_cast<long double>(left) -
                                                         (static_cast<long double>(now) - mdi.ToolTimeStamp)));
}

}  // namespace

int32_t FeedOverridePercent(const OperatorSettings& machine) {
    return std::clamp(machine.CuttingFeedPercent(), 0, kMaxFeedOverridePercent);
}

int32_t RapidOverridePercent(const OperatorSettings& machine) {
    return std::clamp(machine.RapidFeedPercent(), 0, kMaxRapidOverridePercent);
}

int32_t RapidSpeedWord(double stepsPerMm, int32_t rapidPercent, int32_t maxG00Vel) {
    return SpeedWord(0.3L * stepsPerMm * rapidPercent * maxG00Vel / 100);
}

namespace {

// The path length in the steps of an axis of `stepsPerMmOfAxis`: every
// other axis's steps are first taken to millimetres by its own steps per mm.
long double PathLengthInSteps(const int64_t deltaSteps[kAxisCount], const double stepsPerMm[kAxisCount],
                              const bool present[kAxisCount], double stepsPerMmOfAxis) {
    long double sumOfSquares = 0;
    for (int m = 0; m < kAxisCount; ++m) {
        if (!present[m]) continue;
        const long double steps = static_cast<long double>(deltaSteps[m]);
        const long double d =
            stepsPerMm[m] == stepsPerMmOfAxis ? steps : CheckedDiv(steps * stepsPerMmOfAxis, stepsPerMm[m]);
        sumOfSquares += d * d;
    }
    long double length = CheckedSqrt(sumOfSquares);
    if (length == 0) length = 0.00000001L;
    return length;
}

}  // namespace

void FeedSpeedWords(const int64_t deltaSteps[kAxisCount], const double stepsPerMm[kAxisCount],
                    const bool present[kAxisCount], int32_t feedPercent, double feedMmPerMin,
                    int32_t speedOut[kAxisCount]) {
    // Axes of the same steps per mm share the length: worked out once.
    long double lengths[kAxisCount] = {};
    for (int n = 0; n < kAxisCount; ++n) {
        if (!present[n]) continue;
        int same = 0;
        while (same < n && !(present[same] && stepsPerMm[same] == stepsPerMm[n])) ++same;
        lengths[n] = same < n ? lengths[same] : PathLengthInSteps(deltaSteps, stepsPerMm, present, stepsPerMm[n]);
        const long double length = lengths[n];
        const int32_t word = SpeedWord(feedPercent * FeedFactor(stepsPerMm[n]) * feedMmPerMin *
                                       static_cast<long double>(deltaSteps[n]) / (length * 100));
        // A standing axis still gets a usable velocity word.
        speedOut[n] = word == 0 ? 10000 : word;
    }
}

bool FeedSpeedFits(double feedMmPerMin, int32_t feedPercent, double largestStepsPerMm) {
    return feedPercent * FeedFactor(largestStepsPerMm) * feedMmPerMin / 100 <= std::numeric_limits<int32_t>::max();
}

namespace {

// The local time's offset from UTC, looked up again only when the minute
// changes: every feed move and every arc step reads the clock, and a look-up
// each time went through the C library's time-zone code. Offsets change
// only at whole minutes, so the instant of a change is kept.
long LocalOffsetSeconds(std::time_t seconds) {
    static thread_local std::time_t offsetMinute = std::numeric_limits<std::time_t>::min();
    static thread_local long offset = 0;
    const std::time_t minute = seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
    if (minute != offsetMinute) {
        std::tm local{};
        localtime_r(&seconds, &local);
        offset = local.tm_gmtoff;
        offsetMinute = minute;
    }
    return offset;
}

}  // namespace

double LocalDateTimeDays() { return LocalDateTimeDays(std::chrono::system_clock::now()); }

double LocalDateTimeDays(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(now);
    const long long localSeconds = static_cast<long long>(seconds) + LocalOffsetSeconds(seconds);
    // Days from 1970 to the local civil date, and the second of that day.
    long long daysFrom1970 = localSeconds / 86400;
    long long secondOfDay = localSeconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --daysFrom1970;
    }
    constexpr long long kDays1899To1970 = 25569;
    const long long ms =
        duration_cast<milliseconds>(now.time_since_epoch()).count() - static_cast<long long>(seconds) * 1000;
    const long double dayFraction = (secondOfDay + ms / 1000.0L) / 86400.0L;
    return static_cast<double>(daysFrom1970 + kDays1899To1970 + dayFraction);
}

void TVRunMDI::SetRapidMove() {
    MachineInterface& m = Machine();
    const TParameters& params = m.Parameters();
    // Every word is worked out before any is written: a bad one changes nothing.
    AxisValues speeds;
    for (int n = 0; n < kAxisCount; ++n) {
        if (m.AxisPresent(n))
            speeds[n] = RapidSpeedWord(params.Axis[n].N_Pulses_unit, RapidOverridePercent(m),
                                       params.GeneralParams.Max_G00_Vel);
    }
    m.SetSpeeds(speeds);
    m.SetMoveActive(true);
    EndToolTimeInterval();
}

void TVRunMDI::EndToolTimeInterval() {
    if (!ToolTimeRunning) return;
    MachineInterface& m = Machine();
    TakeFeedTimeOff(*this, m, m.LocalDateTimeDays());
    ToolTimeRunning = false;
}

void TVRunMDI::SetFeedMove() {
    MachineInterface& m = Machine();
    if (FeedRate == 0) m.ShowStatus("NO FEED programed in G01");
    int64_t delta[kAxisCount] = {};
    double stepsPerMm[kAxisCount] = {};
    bool present[kAxisCount] = {};
    for (int n = 0; n < kAxisCount; ++n) {
        present[n] = m.AxisPresent(n);
        delta[n] = std::llabs(int64_t{m.Target(n)} - m.Position(n));
        stepsPerMm[n] = m.Parameters().Axis[n].N_Pulses_unit;
    }
    int32_t speed[kAxisCount] = {};
    FeedSpeedWords(delta, stepsPerMm, present, FeedOverridePercent(m), FeedRate, speed);
    AxisValues speeds;
    for (int n = 0; n < kAxisCount; ++n) {
        if (present[n]) speeds[n] = speed[n];
    }
    m.SetSpeeds(speeds);
    if (m.ProgramRunning() && !m.SpindleOn() && m.SpindleInterlockTicked()) {
        m.ShowStatus("G01 commanded with Spindle OFF, Start Spindle");
        // Refused: the next status exchange must not carry the cut, and no
        // move end may be seen in a block that never moved.
        AxisValues standing;
        for (int n = 0; n < kAxisCount; ++n) {
            if (present[n]) standing[n] = m.Position(n);
        }
        m.SetTargets(standing);
        m.SetMoveActive(false);
        m.RequestHold();
        Hide();
    } else {
        m.SetMoveActive(true);
    }
    const double now = m.LocalDateTimeDays();
    if (ToolTimeRunning && TimedTool > 0) {
        TakeFeedTimeOff(*this, m, now);
        ToolTimeStamp = now;
    } else {
        ToolTimeRunning = true;
        ToolTimeStamp = now;
    }
}

void TVRunMDI::FollowLine() {
    MachineInterface& m = Machine();
    const TParameters& params = m.Parameters();
    const int32_t percent = FeedOverridePercent(m);
    for (int n = 0; n < kAxisCount; ++n)
        ActualPoint[n] = static_cast<double>(CheckedDiv(m.Position(n), params.Axis[n].N_Pulses_unit));
    double d = PathLength(ActualPoint, PathPoints[1]);
    if (d > BlockLength) d = BlockLength;
    FollowDistance = static_cast<double>(static_cast<long double>(params.GeneralParams.K_PunPun) * FeedRate *
                                         percent * FollowFactor);
    double corner = static_cast<double>((static_cast<long double>(CornerValue) - 1.4142L) * 1.707L);
    if (corner < 0.1) corner = 0.1;
    // The tests below are strict on purpose: a remaining distance equal to
    // the look-ahead ends the following.
    if (d < FollowDistance) {
        FollowDistance = static_cast<double>(static_cast<long double>(FollowDistance) * corner * FeedRate * percent *
                                             2 / 100000);
        if (FollowDistance < 0.1) FollowDistance = 0.1;
    }
    if (FollowDistance > BlockLength) FollowDistance = static_cast<double>(0.9L * BlockLength);
    long double remaining = 0;
    if (d > FollowDistance) {
        // The commanded point only ever advances along the line: where the
        // near-end look-ahead shrinks, or the axes lag, it waits instead of
        // going back toward them.
        remaining = std::min<long double>(static_cast<long double>(d) - FollowDistance, FollowRemaining);
    } else {
        FollowActive = false;
    }
    FollowRemaining = static_cast<double>(remaining);
    if (BlockLength < kShortestFollowedBlockMm) FollowActive = false;
    // Every target first, then written: a value that does not convert moves nothing.
    AxisValues targets;
    for (int n = 0; n < kAxisCount; ++n) {
        const long double s = PathPoints[0][n], e = PathPoints[1][n];
        targets[n] = Wrap32(RoundHalfEven((e - (e - s) * remaining / BlockLength) * params.Axis[n].N_Pulses_unit));
    }
    m.SetTargets(targets);
    SetFeedMove();
}

TVRunMDI::ToolLengthChange TVRunMDI::ToolLengthOf(int32_t h) const {
    const MachineInterface& m = Machine();
    const Tgeneral& g = m.Parameters().GeneralParams;
    ToolLengthChange change{m.ToolLengthOffset(), m.OffsetSteps(kZ), false};
    if (h == 0) change.toolLengthOffset = 0;
    else if (h >= 1 && h <= Rules().ToolCount())
        change.toolLengthOffset = static_cast<double>(
            RoundHalfEven(static_cast<long double>(SignOf(Modal.toolLengthSign)) * g.ToolLength[h] * 1000) / 1000.0L);
    // The Z offset of the last ticked work system. Integer division: the
    // thousandths are dropped toward zero.
    for (int system = 0; system < kWorkSystemCount; ++system) {
        if (!m.WorkSystemTicked(system)) continue;
        const long double mm = static_cast<long double>(g.OffsetTable[system + 1][kZ + 1]) +
                               g.OffsetTable[kFixtureRow][kZ + 1] + change.toolLengthOffset;
        change.zOffsetSteps = RoundHalfEven(1000.0L * m.Parameters().Axis[kZ].N_Pulses_unit * mm) / 1000;
        change.zOffsetChanges = true;
    }
    return change;
}

// Worked out and checked before anything is written: a Z offset beyond the
// controller's range would wrap every Z target after it.
void TVRunMDI::SelectToolLength(int32_t h) {
    MachineInterface& m = Machine();
    const ToolLengthChange change = ToolLengthOf(h);
    if (change.zOffsetChanges && !FitsAxisRange(change.zOffsetSteps))
        throw Exception("H" + IntToStr(h) + ": the Z offset with this tool length is beyond the axis range");
    m.SetToolLengthOffset(change.toolLengthOffset);
    ActiveH = h;
    LastH = h;
    if (change.zOffsetChanges) m.SetOffsetSteps(kZ, static_cast<int32_t>(change.zOffsetSteps));
}

void TVRunMDI::SelectToolRadius(int32_t d) {
    MachineInterface& m = Machine();
    if (d == 0) m.SetCutterRadius(0);
    else if (d >= 1 && d <= Rules().ToolCount())
        m.SetCutterRadius(static_cast<double>(
            RoundHalfEven(static_cast<long double>(m.Parameters().GeneralParams.ToolRadius[d]) * 1000) / 1000.0L));
    ActiveD = d;
}
