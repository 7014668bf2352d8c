#pragma once
// Jogging and homing: the manual velocity and step every jog takes, the jog
// unit factor, which axis homes and which axes run a homing sequence, the
// backlash each axis's frames carry (none while it homes), and the home
// definitions (G192) waiting for the machine cycle. The jog panel, the
// pendant's keys and the homing sequence change them; the machine cycle and
// the interpreter's machine read them.
#include <cstdint>

#include "ParameterModel.h"

class JogAndHoming {
public:
    static constexpr int kNoAxis = -1;

    // ---- the manual velocity and step ----
    // The velocity word's base of every manual jog.
    int32_t ManualVelocity() const { return manualVelocity_; }
    void SetManualVelocity(int32_t velocity) { manualVelocity_ = velocity; }
    // Thousandths of a mm (ten-thousandths of an inch); above 1000 the jog is
    // continuous.
    int32_t ManualStep() const { return manualStep_; }
    void SetManualStep(int32_t step) { manualStep_ = step; }
    // 2.54 in inch mode, else 1: each user takes it from X's Convert by its
    // own rule before it uses it.
    double UnitFactor() const { return unitFactor_; }
    void SetUnitFactor(double factor) { unitFactor_ = factor; }

    // ---- homing ----
    // The axis between the start of its approach and the sequence's end;
    // kNoAxis when none.
    int HomingAxis() const { return homingAxis_; }
    // The axis's sequence runs (its first wait included): jog requests for
    // it do nothing.
    bool HomeSequenceRunning(int axis) const { return sequenceRunning_[axis]; }
    void HomeSequenceBegins(int axis) { sequenceRunning_[axis] = true; }
    void HomeSequenceEnds(int axis) { sequenceRunning_[axis] = false; }
    // The approach begins: the axis homes, its backlash compensation off
    // (the model keeps its value) ...
    void HomingBegins(int axis);
    // ... until the sequence ends, however it ends.
    void HomingEnds(int axis);
    // A Reset: no axis homes any more.
    void ForgetHomingAxis() { homingAxis_ = kNoAxis; }
    bool BacklashSuppressed(int axis) const { return backlashSuppressed_[axis]; }

    // ---- the backlash the frames carry ----
    // Taken from the model at the start of every cycle: what the status
    // exchange and the position correction use.
    void RefreshBacklashInForce(const TParameters& params);
    int32_t BacklashInForce(int axis) const { return backlashInForce_[axis]; }
    // For the one status exchange the machine cycle builds.
    const int32_t& BacklashInForceField(int axis) const { return backlashInForce_[axis]; }

    // ---- home definitions (G192) ----
    bool HomeDefinitionPending(int axis) const { return defineHomePending_[axis]; }
    void RequestHomeDefinition(int axis) { defineHomePending_[axis] = true; }
    void HomeDefined(int axis) { defineHomePending_[axis] = false; }
    void WithdrawHomeDefinitions();

private:
    int32_t manualVelocity_ = 0;
    int32_t manualStep_ = 0;
    double unitFactor_ = 0;
    int homingAxis_ = 0;
    bool sequenceRunning_[kAxisCount] = {};
    bool backlashSuppressed_[kAxisCount] = {};
    int32_t backlashInForce_[kAxisCount] = {};
    bool defineHomePending_[kAxisCount] = {};
};
