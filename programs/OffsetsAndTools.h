#pragma once
// The work offsets and the tools as the offsets window, the tool table and
// the main window's tool edits hold them: what a program reads and writes of
// them, and the work system it selects.
#include <string>

// The offsets window's tables whose edits a program reads and writes as
// variables: entries 1..15 of the variables and the tool lengths and radii,
// axes 0..3 (X, Y, Z, A) of the fixture offset and of the work offsets.
enum class OffsetsTable { Variables, ToolLengths, ToolRadii, Fixture, G54, G55, G56, G57, G58 };

class OffsetsAndTools {
public:
    virtual ~OffsetsAndTools() = default;

    // ---- tools ----
    virtual void SetToolTimeLeft(int tool, double days) = 0;  // the tool table's ToolTime
    virtual double ToolLengthOffset() const = 0;              // mm, in the Z offset
    virtual void SetToolLengthOffset(double mm) = 0;
    virtual double CutterRadius() const = 0;  // mm, of the tool the last D word chose
    virtual void SetCutterRadius(double mm) = 0;
    // The text of the main window's spindle-tool edit, where an edition
    // that does not track the tool keeps it.
    virtual std::string SpindleToolText() const = 0;
    virtual void SetSpindleToolText(const std::string& text) = 0;
    // The parameters window's edit of a rack key ("ToolHomeX" ..
    // "ToolOffsetA", "RowOffsetX", "RowOffsetY", "MaxToolRow1",
    // "MaxToolRow2") as it stands, taken or not.
    virtual std::string RackEditText(const std::string& key) const = 0;

    // ---- work offsets, through the offsets window ----
    // G54..G58 (system 0..4): the axes keep their machine positions.
    virtual void SelectWorkOffset(int system) = 0;
    virtual bool WorkSystemTicked(int system) const = 0;
    // An edit's text, as typed or written (program units): the offsets and
    // tables take effect only when they are stored. Cheap to read: a program
    // may read one in every block.
    virtual const std::string& OffsetsEditText(OffsetsTable table, int entry) const = 0;
    virtual void SetOffsetsEditText(OffsetsTable table, int entry, const std::string& text) = 0;
    // Normalises, saves and applies the window's offsets (outside a run, then Reset).
    virtual void StoreOffsets() = 0;
    // G92: the axis's present position gets the value (program units) in the
    // ticked work systems, measured and stored as the window does it.
    virtual void SetWorkPosition(int axis, const std::string& valueText) = 0;
};
