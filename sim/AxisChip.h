#pragma once
// One LM628-type axis chip with its motor and encoder, as the console sees
// it: commands and data words from the console's frames, a target and speed
// from every status exchange, and a position that moves toward the target.
//
// Positions live in two frames: `physical` steps are fixed to the machine
// (where the switches, index marks and solids are), chip counts are physical
// steps minus the chip's home origin (moved by define home and reset).
#include <cstdint>

namespace sim {

// Trajectory control word bits that stop the axis.
constexpr uint16_t TrajectoryStopSmoothly = 0x0400;
constexpr uint16_t TrajectoryStopAbruptly = 0x0200;
constexpr uint16_t TrajectoryMotorOff = 0x0100;
constexpr uint16_t TrajectoryAccelerationFollows = 0x0020;

// Status byte bits.
constexpr uint8_t StatusMoveComplete = 0x04;
constexpr uint8_t StatusIndexCaptured = 0x08;
constexpr uint8_t StatusPositionError = 0x20;

// The console's jog speed word is round(mm/min x 0.3 x steps/mm); steps per
// second = mm/min x steps/mm / 60 = word / 18.
constexpr long double SpeedWordPerStepPerSecond = 18.0L;

struct IndexMarks {
    int64_t pitch_steps = 0;   // 0: the encoder has no index
    int64_t offset_steps = 0;  // physical position of one index mark
};

class AxisChip {
public:
    // --- frames from the console ---
    void Command(uint8_t command);
    void DataWord(uint16_t word);
    void DataLong(int32_t value);
    // The value a ReadDataLongFrame with this command answers.
    int32_t ReadLong(uint8_t command) const;
    // Speed and target of a status exchange. A target that differs from the
    // previous exchange's target is a new target.
    void TakeStatusTarget(int32_t speed_word, int32_t chip_target);

    // --- motion ---
    // Where the axis would stand after dt_s seconds of free motion.
    int64_t PlannedPhysical(long double dt_s) const;
    // Move to `physical` (which lies between the present position and the
    // planned one), capturing an index mark on the way when armed.
    void MoveTo(int64_t physical, long double dt_s, bool blocked, const IndexMarks& index);

    // --- answers ---
    int32_t ChipPosition() const;
    uint8_t StatusByte() const;

    // --- settings and inspection ---
    int64_t Physical() const { return physical_; }
    void SetPhysical(int64_t steps);
    int32_t Target() const { return target_; }
    int32_t SpeedWord() const { return speed_word_; }
    bool Stopped() const { return stopped_; }
    bool IndexArmed() const { return index_armed_; }
    int32_t IndexValue() const { return index_value_; }
    uint16_t TrajectoryWord() const { return trajectory_word_; }
    uint16_t FilterWord() const { return filter_word_; }
    uint16_t Gain(int i) const { return gains_[i]; }
    uint16_t StopErrorLimit() const { return stop_error_limit_; }
    uint16_t FlagErrorLimit() const { return flag_error_limit_; }
    int32_t Acceleration() const { return acceleration_; }
    void SetStalled(bool stalled) { stalled_ = stalled; }
    bool Stalled() const { return stalled_; }

private:
    void ResetChip();
    void DefineHome();
    void TakeFilterWord(uint16_t word);
    void CaptureIndexBetween(int64_t from, int64_t to, const IndexMarks& index);

    int64_t physical_ = 0;
    int64_t home_origin_ = 0;
    int32_t target_ = 0;             // chip counts, the target in force
    int32_t last_status_target_ = 0; // as the last status exchange sent it
    int32_t speed_word_ = 0;
    long double carry_steps_ = 0;    // fraction of a step not yet moved
    bool stopped_ = false;
    bool move_complete_ = true;
    bool stalled_ = false;
    bool index_armed_ = false;
    bool index_captured_ = false;
    int32_t index_value_ = 0;

    uint8_t last_command_ = 0;
    int filter_words_taken_ = 0;  // words after command 30, control word included
    uint16_t trajectory_word_ = 0;
    uint16_t filter_word_ = 0;
    uint16_t gains_[4] = {0, 0, 0, 0};
    uint16_t stop_error_limit_ = 0;
    uint16_t flag_error_limit_ = 0;
    int32_t acceleration_ = 0;
};

}  // namespace sim
