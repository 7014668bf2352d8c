#pragma once
// The tool in the spindle as the console holds it: clamped or released, and
// the tool-length offset and cutter radius in force. The clamp's sequences
// change the clamp, the interpreter and a Reset the offsets; the spindle's
// interlocks, the rack tool change and the work positions read them.
class ToolState {
public:
    // The release switched the tool clamp's output on; the clamp switched it off.
    bool Unclamped() const { return unclamped_; }
    void NoteUnclamped() { unclamped_ = true; }
    void NoteClamped() { unclamped_ = false; }

    // mm, added to Z's work position.
    double LengthOffset() const { return lengthOffset_; }
    void SetLengthOffset(double mm) { lengthOffset_ = mm; }
    // mm, of the compensation in force.
    double CutterRadius() const { return cutterRadius_; }
    void SetCutterRadius(double mm) { cutterRadius_ = mm; }

private:
    bool unclamped_ = false;
    double lengthOffset_ = 0;
    double cutterRadius_ = 0;
};
