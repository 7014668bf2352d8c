#include "AxisChip.h"

#include <cstdlib>

#include "Rounding.h"

namespace sim {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Gain words after the filter control word, in the order the chip takes
// them: proportional (bit 3), integral (bit 2), derivative (bit 1),
// integration limit (bit 0).
int GainSlotForWord(uint16_t filter_word, int gain_word_number) {
    int seen = 0;
    for (int bit = 3; bit >= 0; --bit) {
        if (filter_word & (1u << bit)) {
            if (seen == gain_word_number) return 3 - bit;
            ++seen;
        }
    }
    return -1;
}

}  // namespace

void AxisChip::Command(uint8_t command) {
    last_command_ = command;
    filter_words_taken_ = 0;
    switch (command) {
        case 0: ResetChip(); break;
        case 2: DefineHome(); break;
        case 3: index_armed_ = true; break;
        default: break;  // start, update filter and the load commands act on their data
    }
}

void AxisChip::DataWord(uint16_t word) {
    switch (last_command_) {
        case 26: stop_error_limit_ = word; break;
        case 27: flag_error_limit_ = word; break;
        case 29:
            // A 0 bit resets its interrupt flag; only the index flag is kept
            // as a latch here, the other status bits follow the motion.
            if ((word & StatusIndexCaptured) == 0) index_captured_ = false;
            break;
        case 30: TakeFilterWord(word); break;
        case 31:
            trajectory_word_ = word;
            if (word & (TrajectoryStopSmoothly | TrajectoryStopAbruptly | TrajectoryMotorOff)) {
                stopped_ = true;
                carry_steps_ = 0;
            }
            break;
        default: break;
    }
}

void AxisChip::TakeFilterWord(uint16_t word) {
    if (filter_words_taken_ == 0) {
        filter_word_ = word;
    } else {
        const int slot = GainSlotForWord(filter_word_, filter_words_taken_ - 1);
        if (slot >= 0) gains_[slot] = word;
    }
    ++filter_words_taken_;
}

void AxisChip::DataLong(int32_t value) {
    // Frame-driven: a 32-bit value after a load-trajectory command is the
    // acceleration, whether or not the control word announced it.
    if (last_command_ == 31) acceleration_ = value;
}

int32_t AxisChip::ReadLong(uint8_t command) const {
    return command == 9 ? index_value_ : 0;
}

void AxisChip::TakeStatusTarget(int32_t speed_word, int32_t chip_target) {
    speed_word_ = speed_word;
    if (chip_target == last_status_target_) return;
    last_status_target_ = chip_target;
    target_ = chip_target;
    stopped_ = false;
    move_complete_ = false;
    carry_steps_ = 0;
}

int64_t AxisChip::PlannedPhysical(long double dt_s) const {
    const int64_t target_physical = home_origin_ + target_;
    if (stopped_ || stalled_ || speed_word_ == 0 || target_physical == physical_) return physical_;
    const long double steps_per_s = std::llabs(static_cast<long long>(speed_word_)) / SpeedWordPerStepPerSecond;
    const int64_t whole = TruncTowardZero(carry_steps_ + steps_per_s * dt_s);
    const int64_t remaining = std::llabs(static_cast<long long>(target_physical - physical_));
    const int64_t step = whole < remaining ? whole : remaining;
    return target_physical > physical_ ? physical_ + step : physical_ - step;
}

void AxisChip::MoveTo(int64_t physical, long double dt_s, bool blocked, const IndexMarks& index) {
    const int64_t target_physical = home_origin_ + target_;
    const bool moving = !(stopped_ || stalled_ || speed_word_ == 0 || target_physical == physical_);
    if (moving && !blocked && physical != target_physical) {
        const long double steps_per_s = std::llabs(static_cast<long long>(speed_word_)) / SpeedWordPerStepPerSecond;
        const long double travel = carry_steps_ + steps_per_s * dt_s;
        carry_steps_ = travel - TruncTowardZero(travel);
    } else {
        carry_steps_ = 0;
    }
    CaptureIndexBetween(physical_, physical, index);
    physical_ = physical;
    if (ChipPosition() == target_) move_complete_ = true;
}

void AxisChip::CaptureIndexBetween(int64_t from, int64_t to, const IndexMarks& index) {
    if (!index_armed_ || index.pitch_steps <= 0 || from == to) return;
    const int64_t p = index.pitch_steps;
    const int64_t o = index.offset_steps;
    int64_t mark = 0;
    bool found = false;
    if (to > from) {
        mark = o + (FloorDiv(from - o, p) + 1) * p;  // first mark above `from`
        found = mark <= to;
    } else {
        mark = o + FloorDiv(from - 1 - o, p) * p;  // first mark below `from`
        found = mark >= to;
    }
    if (!found) return;
    index_value_ = Wrap32(mark - home_origin_);
    index_captured_ = true;
    index_armed_ = false;
}

int32_t AxisChip::ChipPosition() const { return Wrap32(physical_ - home_origin_); }

uint8_t AxisChip::StatusByte() const {
    uint8_t status = 0;
    if (move_complete_) status |= StatusMoveComplete;
    if (index_captured_) status |= StatusIndexCaptured;
    const int64_t error = std::llabs(static_cast<long long>(static_cast<int64_t>(target_) - ChipPosition()));
    if (stalled_ && error > flag_error_limit_) status |= StatusPositionError;
    return status;
}

void AxisChip::SetPhysical(int64_t steps) {
    // Power-on at this place: the chip counts from zero here.
    physical_ = steps;
    home_origin_ = steps;
    target_ = 0;
    last_status_target_ = 0;
    carry_steps_ = 0;
    move_complete_ = true;
}

void AxisChip::ResetChip() {
    home_origin_ = physical_;
    target_ = 0;
    carry_steps_ = 0;
    stopped_ = false;
    move_complete_ = true;
    index_armed_ = false;
    index_captured_ = false;
    index_value_ = 0;
    trajectory_word_ = 0;
    filter_word_ = 0;
    for (auto& gain : gains_) gain = 0;
    stop_error_limit_ = 0;
    flag_error_limit_ = 0;
    acceleration_ = 0;
}

void AxisChip::DefineHome() {
    // The axis stays where it stands: its target in force moves with it.
    home_origin_ = physical_;
    target_ = 0;
    carry_steps_ = 0;
    move_complete_ = true;
}

}  // namespace sim
