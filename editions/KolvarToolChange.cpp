// The earlier edition's M6 macro for a single-row rack with one slot per
// tool: the lines that return the old tool and fetch the new one go into the
// block queue right after the M6 block, and run as program blocks. A tool
// without a slot (the slots are the ten tools of the tables), called or
// typed as the one in the spindle, stops the block before anything is
// queued.
#include <string>
#include <vector>

#include "BlockCheck.h"
#include "CheckedMath.h"
#include "Errors.h"
#include "KolvarInterpreterRules.h"
#include "MachineInterface.h"
#include "NumberText.h"
#include "RackBounds.h"
#include "RunMDI.h"

namespace {

struct Slot {
    std::string x, y, z;  // program units, as written into the lines
};

// Tool n's slot: (ToolHome + (n - 1) x ToolOffset) / Convert per axis, from
// the parameters window's edits as they stand.
Slot SlotOf(const MachineInterface& m, int32_t tool) {
    auto axis = [&](const char* letter, int index) {
        const double home = StrToFloat(m.RackEditText(std::string("ToolHome") + letter));
        const double offset = StrToFloat(m.RackEditText(std::string("ToolOffset") + letter));
        const long double mm = home + static_cast<long double>(tool - 1) * offset;
        return WordNumber(FloatToStr(CheckedDiv(mm, m.Parameters().Axis[index].Convert)));
    };
    return {axis("X", 0), axis("Y", 1), axis("Z", 2)};
}

// To the slot over the rack's safe height, down, clamp (M36) or release
// (M35) with a dwell, and up again with the spindle stopped.
void AddRackVisit(std::vector<std::string>& lines, const Slot& slot, const std::string& clampCode) {
    lines.push_back("G28Z0");
    lines.push_back("G53 X" + slot.x + "Y" + slot.y);
    lines.push_back("G53 Z" + slot.z);
    lines.push_back(clampCode);
    lines.push_back("G04P400" + clampCode);
    lines.push_back("G28Z0M5");
}

bool RackUnset(const OffsetsAndTools& m) {
    for (const char* key : {"ToolHomeX", "ToolHomeY", "ToolHomeZ"})
        if (StrToFloat(m.RackEditText(key)) != 0) return false;
    return true;
}

}  // namespace

void KolvarInterpreterRules::ToolChange(TVRunMDI& mdi) const {
    MachineInterface& m = mdi.Machine();
    if (RackUnset(m)) return;
    const int32_t held = StrToInt(m.SpindleToolText());
    mdi.TimedTool = held;
    const std::string wantedText = mdi.Tcode.Text();
    const int32_t wanted = StrToInt(wantedText);
    const std::string refusal = ToolChangeRefusal(held, wanted, ToolCount());
    if (!refusal.empty()) throw Exception(refusal);
    std::vector<std::string> lines;
    if (wanted != held) {
        if (held > 0) AddRackVisit(lines, SlotOf(m, held), "M35");
        else {
            lines.push_back("G28Z0M35");
            lines.push_back("M5");
        }
        if (wanted > 0) AddRackVisit(lines, SlotOf(m, wanted), "M36");
    }
    lines.push_back("X" + WordNumber(mdi.Xaxis.Text()) + "Y" + WordNumber(mdi.Yaxis.Text()));
    TRichLines& queue = mdi.editMDI.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        queue.Insert(static_cast<int>(i) + 1, lines[i]);
        queue.SetTag(static_cast<int>(i) + 1, queue.Tag(0));  // a failing line names the M6 block
    }
    mdi.TimedTool = wanted;
    m.SetSpindleToolText(wantedText);
}
