#pragma once
// The interpreter's modal state as typed records: what the G codes of the
// blocks decoded so far leave in force until a later block or the console's
// Reset changes it, and the line feeder's own view of the lines it feeds
// ahead. A G number read from a program becomes a mode, and a mode becomes
// the G number the interpreter window shows, only through the conversions
// declared here.
#include <cstdint>
#include <optional>

#include "ParameterModel.h"

// What the axis words of a block do.
enum class MotionMode {
    Rapid,                // G00
    Feed,                 // G01: a followed line
    ClockwiseArc,         // G02, its sense by plane in ArcSense
    CounterClockwiseArc,  // G03
    Probe,                // G10: a feed move that ends where the probe touches
    ReturnHome,           // G28: the named axes go to machine zero
    Drill,                // G81
    DrillDwell,           // G82: dwells at the bottom
    Peck,                 // G83
    Tap,                  // G84: stops, dwells and reverses the spindle at the bottom
    Bore,                 // G85: feeds back out to R
    DrillG86,             // G86, drilled as G81
    DrillG87,             // G87, drilled as G81
    BoreDwellStop,        // G88: dwells and stops the spindle at the bottom
    SetPosition,          // G92: axis words set the work position; no motion
    PeckHere,             // G183: pecks from where the drilling axis stands
    DefineHome,           // G192: axis words define the controller's home; no motion
};

enum class Plane { XY, XZ, YZ };                     // G17, G18, G19
enum class CompSide { Off, Left, Right };            // G40, G41, G42
enum class ReturnLevel { Start, R };                 // G98, G99: where a canned cycle retracts to
enum class DistanceMode { Absolute, Incremental };   // G90, G91
enum class ToolLengthSign { Off, Plus, Minus };      // G49, G43, G44

// The mode a G number selects, or none for the other numbers. G80 ends a
// canned cycle in G00.
std::optional<MotionMode> MotionModeOfCode(int64_t g);
// G00 to G03 only: the motions of a path, as the line feeder and the
// preview read them.
std::optional<MotionMode> PathMotionOfCode(int64_t g);
std::optional<Plane> PlaneOfCode(int64_t g);
std::optional<CompSide> CompSideOfCode(int64_t g);
std::optional<DistanceMode> DistanceModeOfCode(int64_t g);
std::optional<ReturnLevel> ReturnLevelOfCode(int64_t g);
std::optional<ToolLengthSign> ToolLengthSignOfCode(int64_t g);

// The G number that selects the mode (G00 for Rapid).
int32_t GNumberOf(MotionMode mode);
int32_t GNumberOf(Plane plane);
int32_t GNumberOf(CompSide side);
int32_t GNumberOf(DistanceMode mode);
int32_t GNumberOf(ReturnLevel level);
int32_t GNumberOf(ToolLengthSign sign);

// The drilling and peck cycles G81 to G88 and G183.
bool IsCannedCycle(MotionMode mode);
bool IsArc(MotionMode mode);

// The plane's two axes and the axis normal to it, as indexes of X, Y, Z.
struct PlaneAxes {
    int first, second, normal;
};
PlaneAxes AxesOf(Plane plane);
// The axis the canned cycles drill along: Z in G17, Y in G18, X in G19.
int DrillingAxis(Plane plane);
// The way an arc's angle runs from the plane's first axis toward its second:
// -1 for G02 in XY and YZ, +1 for G02 in XZ (clockwise as seen along -Y);
// G03 the other way.
int ArcSense(MotionMode arc, Plane plane);
// The factor of the tool length: +1 under G43, -1 under G44, 0 under G49.
int SignOf(ToolLengthSign sign);
// The side the path is offset to: +1 left (G41), -1 right (G42), 0 off.
int SignOf(CompSide side);

// The decoder's modal state. The console's Reset puts it back to these
// starting values, except the members marked as surviving it
// (ResetModalState).
struct ModalState {
    MotionMode motion = MotionMode::Rapid;
    Plane plane = Plane::XY;
    DistanceMode distance = DistanceMode::Absolute;
    bool exactStop = false;  // G61; G64 clears it
    // Survive a Reset:
    ReturnLevel returnLevel = ReturnLevel::Start;
    ToolLengthSign toolLengthSign = ToolLengthSign::Off;
    bool returnAxis[kAxisCount] = {};  // X..A named in a G28 block, until the return moves them
    // The drilling axis's level in mm that a G98 or G99 saved, for an
    // edition whose G80 returns to it; forgotten at G00..G03 and G80.
    std::optional<double> savedReturnLevelMm;

    bool operator==(const ModalState&) const = default;
};

// The line feeder's view: the modes of the lines it has fed, which run up
// to a queue's length ahead of the decoder.
struct FeederModalState {
    std::optional<Plane> plane;  // none until the first line of a run is fed
    MotionMode motion = MotionMode::Rapid;          // G00..G03 of the line being fed
    MotionMode previousMotion = MotionMode::Rapid;  // ... of the line fed before
    MotionMode nextMotion = MotionMode::Rapid;      // ... of the line after (compensation only)
    CompSide compSide = CompSide::Off;
    bool compStart = false;    // the line being fed switched compensation on
    bool cannedCycle = false;  // a drilling or peck cycle is in force (G81..G89, G183 until G80, G00..G03)
    DistanceMode distance = DistanceMode::Absolute;

    bool operator==(const FeederModalState&) const = default;
};

// The console's Reset. The decoder's state takes its starting values, but
// the tool-length sign (G43/G44/G49), the return level (G98/G99), the axes
// named in a G28 block and a saved return level survive. Of the feeder's
// view only the compensation side is reset (G40); its plane, motions and
// distance mode are set again when the first line of a run is fed.
void ResetModalState(ModalState& modal, FeederModalState& feeder);
