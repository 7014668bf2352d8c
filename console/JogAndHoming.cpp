/*
 * Starting a homing marks the axis as homing and suppresses its backlash; each refresh then gives
 * that axis zero backlash until the homing ends.
 */
#include "JogAndHoming.h"

void JogAndHoming::HomingBegins(int axis) {
    backlashSuppressed_[axis] = true;
    homingAxis_ = axis;
}

void JogAndHoming::HomingEnds(int axis) {
    homingAxis_ = kNoAxis;
    backlashSuppressed_[axis] = false;
}

void JogAndHoming::RefreshBacklashInForce(const TParameters& params) {
    // The parameter model's Backlash is never changed here, so the axis gets its value back at the
    // first refresh after the homing ends.
    for (int n = 0; n < kAxisCount; ++n) backlashInForce_[n] = backlashSuppressed_[n] ? 0 : params.Axis[n].Backlash;
}

void JogAndHoming::WithdrawHomeDefinitions() {
    for (bool& pending : defineHomePending_) pending = false;
}
