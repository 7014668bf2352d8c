#pragma once
// The probe's touch as the probing waits see it: whether the last wait
// ended on a touch (the probe input, the surface pattern's floor, or the end
// of the move a probing wait watched), and the point latched where the axes
// stood, in program units to four decimals. The probing wait and the
// machine cycle change it; the probe cycles, the digitizer, tool measuring
// and the interpreter's probe variables read it.
#include "ParameterModel.h"

class ProbeTouch {
public:
    bool Touched() const { return touched_; }
    void NoteTouched(bool touched) { touched_ = touched; }

    double Point(int axis) const { return point_[axis]; }
    void LatchPoint(int axis, double value) { point_[axis] = value; }

private:
    bool touched_ = false;
    double point_[kAxisCount] = {};
};
