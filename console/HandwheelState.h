#pragma once
// The handwheel's state: whether it is on, the axis and multiplier its last
// refresh selected, the controller's counter as last read and the target it
// counts from, and whether a refresh (counter cleared, base and label taken
// anew) is owed to the next machine cycle. The wheel's switches (the Wheel
// command, the pendant keys, a Reset) and the machine cycle's handwheel jobs
// change it.
#include <cstdint>

class HandwheelState {
public:
    static constexpr int kNoAxis = -1;

    bool On() const { return on_; }
    void SwitchOn() { on_ = true; }
    void SwitchOff() { on_ = false; }

    bool RefreshOwed() const { return refreshOwed_; }
    void OweRefresh() { refreshOwed_ = true; }
    void Refreshed() { refreshOwed_ = false; }

    int SelectedAxis() const { return axis_; }
    int32_t Multiplier() const { return multiplier_; }
    void Select(int axis, int32_t multiplier) {
        axis_ = axis;
        multiplier_ = multiplier;
    }
    // A Reset: no axis is selected until the next step.
    void ForgetAxis() { axis_ = kNoAxis; }

    // The count since the counter was last cleared, and the target it
    // counts from.
    int32_t Counter() const { return counter_; }
    int32_t Base() const { return base_; }
    void TakeCount(int32_t count) { counter_ = count; }
    // The counter cleared: counts start again from the target.
    void Rebase(int32_t target) {
        counter_ = 0;
        base_ = target;
    }

private:
    bool on_ = false;
    bool refreshOwed_ = false;
    int axis_ = 0;
    int32_t multiplier_ = 0;
    int32_t counter_ = 0;
    int32_t base_ = 0;
};
