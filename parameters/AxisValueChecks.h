#pragma once
// Values that are each within their own limits and still cannot work
// together: an error limit whose steps leave the chip's 16-bit word, a
// negative limit at or above the positive one, a backlash longer than the
// axis's travel, a rapid speed whose speed word leaves the controller's 32
// bits on an axis of many steps per millimetre. The parameter file's reader
// and the windows refuse them as they refuse a value beyond its own limits.
#include <cstdint>
#include <string>
#include <vector>

#include "ParameterModel.h"

struct ValueRefusal {
    std::string key;  // the parameter-file key of the refused value
    std::string why;  // "must be below the positive limit 5000"
};

// Every value of the axis that does not agree with the others, in key order.
std::vector<ValueRefusal> AxisValueRefusals(const Taxis_par& axis);

// The speed word of a rapid at 100 % is 0.3 x steps per mm x Max_G00_Vel,
// and every jog goes at most as fast.
// Why Max_G00_Vel gives a speed word beyond the controller's 32 bits on
// some fitted axis of `model` (naming it), "" when it fits on all.
std::string RapidSpeedRefusal(int32_t maxG00Vel, const TParameters& model);
// The same for one axis, said of its steps per millimetre.
std::string StepsPerMmRapidRefusal(int32_t maxG00Vel, const Taxis_par& axis);
