// The M6 macro: its lines, and the interpreter's step that reads the rack,
// the tools and the registers, builds the lines and puts them into the queue.
#include "ToolChangeMacro.h"

#include <algorithm>

#include "BlockCheck.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "InterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "RackBounds.h"
#include "RunMDI.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

std::string Units(long double value) { return WordNumber(FloatToStr(value)); }

// Z to machine zero with the spindle stopped, then over the tool's place,
// down, released twice (the second time after a dwell) and up to the lift.
void PutBack(const ToolChangeRequest& r, const std::string& absolute, std::vector<std::string>& lines) {
    const RackXY place = RackPlace(r.rack, r.toolInSpindle, r.convert[kX], r.convert[kY]);
    lines.push_back(absolute);
    lines.push_back("G53Z0M5");
    lines.push_back("G53 X" + Units(place.x) + "Y" + Units(place.y));
    lines.push_back("G53 Z" + Units(CheckedDiv(r.rack.homeZ, r.convert[kZ])));
    lines.push_back("M35");
    lines.push_back("G04P200M35");
    lines.push_back("G53Z" + Units(CheckedDiv(r.rack.homeZ + r.rack.liftZ, r.convert[kZ])));
}

// An empty spindle is only opened, with Z at machine zero.
void OpenEmptySpindle(const std::string& absolute, std::vector<std::string>& lines) {
    lines.push_back(absolute);
    lines.push_back("G53Z0M5");
    lines.push_back("M35");
}

// Over the called tool's place, down, clamped twice (the second time after a
// dwell), and Z back to machine zero.
void Fetch(const ToolChangeRequest& r, std::vector<std::string>& lines) {
    const RackXY place = RackPlace(r.rack, r.calledTool, r.convert[kX], r.convert[kY]);
    lines.push_back("G90");
    lines.push_back("G53 X" + Units(place.x) + "Y" + Units(place.y));
    lines.push_back("G53 Z" + Units(CheckedDiv(r.rack.homeZ, r.convert[kZ])));
    lines.push_back("M36");
    lines.push_back("G04P300M36");
    lines.push_back("G53Z0");
}

long double RackValue(const OffsetsAndTools& m, const char* key) { return StrToFloat(m.RackEditText(key)); }

}  // namespace

std::vector<std::string> ToolChangeLines(const ToolChangeRequest& r) {
    std::vector<std::string> lines;
    if (r.calledTool == r.toolInSpindle) return lines;
    const std::string absolute = r.otherMotionMode ? "G90G00" : "G90";
    if (r.toolInSpindle > 0) PutBack(r, absolute, lines);
    else OpenEmptySpindle(absolute, lines);
    if (r.calledTool > 0) Fetch(r, lines);
    lines.push_back("X" + WordNumber(r.xText) + "Y" + WordNumber(r.yText));
    return lines;
}

// Every value is read and both tools are checked against the rack's places
// before the queue changes: a rack edit or a T word that does not convert,
// or a tool the rack has no place for, raises its error with nothing
// inserted.
void TVRunMDI::ToolChange() {
    MachineInterface& m = Machine();
    ToolChangeRequest r;
    r.rack.homeX = RackValue(m, "ToolHomeX");
    r.rack.homeY = RackValue(m, "ToolHomeY");
    r.rack.homeZ = RackValue(m, "ToolHomeZ");
    // No rack set up.
    if (r.rack.homeX == 0 && r.rack.homeY == 0 && r.rack.homeZ == 0) return;
    r.rack.pitchX = RackValue(m, "ToolOffsetX");
    r.rack.pitchY = RackValue(m, "ToolOffsetY");
    r.rack.liftZ = RackValue(m, "ToolOffsetZ");
    r.rack.rowX = RackValue(m, "RowOffsetX");
    r.rack.rowY = RackValue(m, "RowOffsetY");
    r.rack.firstRowPlaces = StrToInt(m.RackEditText("MaxToolRow1"));
    const int32_t places =
        RackPlaceCount(r.rack.firstRowPlaces, StrToInt(m.RackEditText("MaxToolRow2")), Rules().ToolCount());
    for (int n : {kX, kY, kZ}) r.convert[n] = m.Parameters().Axis[n].Convert;
    r.toolInSpindle = m.Parameters().GeneralParams.Current_tool;
    r.calledTool = StrToInt(Tcode.Text());
    r.otherMotionMode = Modal.motion != MotionMode::Rapid && Modal.motion != MotionMode::Feed;
    r.xText = Xaxis.Text();
    r.yText = Yaxis.Text();
    const std::string refusal = ToolChangeRefusal(r.toolInSpindle, r.calledTool, places);
    if (!refusal.empty()) throw Exception(refusal);
    const std::vector<std::string> lines = ToolChangeLines(r);
    // The feed time so far was cut with the tool in the spindle; from here
    // on the moves cut with the called tool, and the time is its own.
    EndToolTimeInterval();
    TimedTool = r.calledTool;
    // Right behind the M6 block, which is line 0 while it executes.
    TRichLines& queue = editMDI.Lines();
    const int behind = std::min(1, queue.Count());
    for (size_t i = 0; i < lines.size(); ++i) {
        queue.Insert(behind + static_cast<int>(i), lines[i]);
        queue.SetTag(behind + static_cast<int>(i), queue.Tag(0));  // a failing line names the M6 block
    }
}
