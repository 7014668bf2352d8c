// The spindle panel's tool commands: "SET" names the tool in the spindle,
// "GET" changes it for the one typed in `next_tool` from the rack. Both take
// only tool 0 (none) and the rack's places, and refuse any other tool in the
// status line before anything is stored, moved or switched. GET puts
// the tool in the spindle back in its place and releases it, fetches the new
// one and clamps it, and returns X and Y to where they stood. A Reset, a
// HOLD, a soft limit or a lost line ends it before its next step; the tool
// number is saved and the closing Reset (which clamps the spindle) runs
// however it ends, and a soft limit that ended it stays named in the status
// line.
#include <exception>

#include "ControlUnit.h"
#include "NumberText.h"
#include "ParameterFile.h"
#include "PositioningMoves.h"
#include "RackBounds.h"
#include "RackPlace.h"
#include "Vparameters.h"

namespace {

constexpr int kX = 0, kY = 1;
constexpr double kAfterReleaseMs = 200;
constexpr double kAfterClampMs = 300;

class RackToolChange {
public:
    RackToolChange(TControl_Unit& c, int32_t nextTool, int32_t firstRowPlaces)
        : c_(c), moves_(c, "tool change"), next_(nextTool), homeX_(c.Axes[kX].Position), homeY_(c.Axes[kY].Position) {
        const Tgeneral& g = c.Params.GeneralParams;
        rack_.homeX = g.ToolHomeX, rack_.homeY = g.ToolHomeY, rack_.homeZ = g.ToolHomeZ;
        rack_.pitchX = g.ToolOffsetX, rack_.pitchY = g.ToolOffsetY, rack_.liftZ = g.ToolOffsetZ;
        rack_.rowX = g.RowOffsetX, rack_.rowY = g.RowOffsetY;
        rack_.firstRowPlaces = firstRowPlaces;
    }

    // Each step runs only while the change goes on.
    void Run() {
        const int32_t inSpindle = c_.Params.GeneralParams.Current_tool;
        if (inSpindle == 0 && next_ != 0 && !OpenEmptySpindle()) return;
        if (inSpindle > 0 && next_ != inSpindle && !PutBack(inSpindle)) return;
        if (next_ > 0 && next_ != c_.Params.GeneralParams.Current_tool && !Fetch()) return;
        if (next_ == 0 && !ClampEmptySpindle()) return;
        moves_.ToWorkSteps(homeX_, homeY_);
    }

    // The tool number saved and the closing Reset, whatever happened before.
    // A RUN pressed meanwhile ran its own Reset, which ended the change: the
    // run it started goes on.
    void Finish() {
        std::exception_ptr error;
        try {
            WriteParameterKey(c_.Files.ParameterFileName(), "Current_tool", c_.Params.GeneralParams.Current_tool);
        } catch (...) {
            error = std::current_exception();
        }
        if (!c_.Run.ProgramRunning()) {
            c_.ResetMachine();
            c_.Run.Change(RunEvent::PositioningEnds);
            c_.Run.Change(RunEvent::MoveStops);
            moves_.ShowSoftLimitStop();
        }
        if (error) std::rethrow_exception(error);
    }

private:
    bool OpenEmptySpindle() { return moves_.ToMachine({}, {}, 0) && Release() && moves_.Wait(kAfterReleaseMs); }

    bool PutBack(int32_t tool) {
        const RackXY place = RackPlace(rack_, tool);
        return moves_.ToMachine({}, {}, 0) && moves_.ToMachine(place.x, place.y) &&
               moves_.ToMachine({}, {}, rack_.homeZ) && Release() && moves_.Wait(kAfterReleaseMs) &&
               moves_.ToMachine({}, {}, rack_.homeZ + rack_.liftZ);
    }

    bool Fetch() {
        const RackXY place = RackPlace(rack_, next_);
        if (!moves_.ToMachine(place.x, place.y) || !moves_.ToMachine({}, {}, rack_.homeZ)) return false;
        if (!Clamp() || !moves_.Wait(kAfterClampMs)) return false;
        c_.Params.GeneralParams.Current_tool = next_;
        c_.Current_tool.SetCaption(IntToStr(next_));
        return moves_.ToMachine({}, {}, 0);
    }

    bool ClampEmptySpindle() { return moves_.ToMachine({}, {}, 0) && Clamp() && moves_.Wait(kAfterClampMs); }

    // The release refuses while the spindle turns: the change ends there,
    // before any axis moves with the tool still held.
    bool Release() {
        c_.UnclampTool();
        if (!moves_.GoesOn()) return false;
        if (c_.Tool.Unclamped()) return true;
        c_.Edit1.SetText("Spindle running: tool change ended");
        return false;
    }

    bool Clamp() {
        c_.ClampTool();
        if (!moves_.GoesOn()) return false;
        if (!c_.Tool.Unclamped()) return true;
        c_.Edit1.SetText("Spindle running: tool change ended");
        return false;
    }

    TControl_Unit& c_;
    PositioningMoves moves_;
    int32_t next_;
    int32_t homeX_, homeY_;  // work steps
    ToolRack rack_;
};

// The rack's places as the parameters window's row lengths give them.
int32_t RackPlacesInWindow() {
    return RackPlaceCount(StrToInt(Vparameters->MaxToolRow1.Text()), StrToInt(Vparameters->MaxToolRow2.Text()),
                          kToolCount);
}

}  // namespace

void TControl_Unit::WireToolChangeControls() {
    next_tool.SetText("0");
    Set_tool.SetCaption("SET");
    Set_tool.SetHint("Set spindle tool number");
    Set_tool.OnClick = [this](TComponent&) { Set_toolClick(); };
    GET_Tool.SetCaption("GET");
    GET_Tool.SetHint("Get Tool");
    GET_Tool.OnClick = [this](TComponent&) { GET_ToolClick(); };
    AutoToolMeasure.SetCaption("Auto");
    AutoToolMeasure.Hide();
    Measure_enable.OnClick = [this](TComponent&) { Measure_enableClick(); };
    Measure_tool_length.OnClick = [this](TComponent&) { Measure_tool_lengthClick(); };
}

void TControl_Unit::Set_toolClick() {
    if (Run.ProgramRunning()) return;
    const int32_t tool = StrToInt(next_tool.Text());
    const std::string refusal = ToolOutsideRack(tool, RackPlacesInWindow());
    if (!refusal.empty()) {
        Edit1.SetText(refusal);
        return;
    }
    Params.GeneralParams.Current_tool = tool;
    Current_tool.SetCaption(IntToStr(tool));
    WriteParameterKey(Files.ParameterFileName(), "Current_tool", tool);
}

// Everything GET reads is read and checked before its first step: a tool
// number or a row length that is no integer, or a tool (called or in the
// spindle) that the rack has no place for, stops it with its message before
// anything moves or switches.
void TControl_Unit::GET_ToolClick() {
    if (Run.ProgramRunning()) return;
    const int32_t nextTool = StrToInt(next_tool.Text());
    const int32_t firstRowPlaces = StrToInt(Vparameters->MaxToolRow1.Text());
    const std::string refusal =
        ToolChangeRefusal(Params.GeneralParams.Current_tool, nextTool, RackPlacesInWindow());
    if (!refusal.empty()) {
        Edit1.SetText(refusal);
        return;
    }
    if (!Session.Connected()) {
        Edit1.SetText("Control DISCONECTED");
        return;
    }
    // At a rapid override of 0 no positioning move would ever end.
    if (Overrides.Rapid() <= 0) {
        Edit1.SetText("Rapid Feed % is 0: no tool change");
        return;
    }
    ResetMachine();
    // Refused while what a RUN nested in the Reset's waits started runs.
    if (!Run.Change(RunEvent::ToolChangeBegins)) return;
    SpindleStop();
    RackToolChange change(*this, nextTool, firstRowPlaces);
    try {
        change.Run();
    } catch (...) {
        change.Finish();
        throw;
    }
    change.Finish();
}
