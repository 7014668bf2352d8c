/*
 * Simulates a motion controller answering a console's frames one at a time. Respond validates a
 * frame, brings the simulated time up to date in real-time mode, lets an injected fault alter or
 * drop the answer, and logs the exchange. AnswerFrame dispatches by start byte: commands and data
 * go to the AxisChip of the addressed port or to the config, wheel and spindle state, and a status
 * exchange moves the machine, takes new targets and answers with positions, status bytes and input
 * bytes. Advance plans each chip's motion, stops the tool tip at solids and then moves every chip.
 * Public methods lock mutex_; the Unlocked helpers, Advance and ApplyInputChanges are reached with
 * the lock already held.
 */
#include "ControllerModel.h"

#include <algorithm>
#include <cstdlib>

#include "FrameText.h"
#include "Rounding.h"
#include "WireBytes.h"

namespace sim {

namespace {

// An even port below AxisPortsEnd is the command port and an odd one the data port of chip port /
// 2; for example, port 5 is the data port of chip 2.
bool IsAxisCommandPort(uint8_t port) { return port < AxisPortsEnd && port % 2 == 0; }
bool IsAxisDataPort(uint8_t port) { return port < AxisPortsEnd && port % 2 == 1; }

constexpr uint8_t ServoEnableOutput = 0x01;
constexpr uint8_t ConfigPort = 8;
constexpr uint8_t WheelResetPort = 12;
constexpr uint8_t SpindlePort = 14;
// It shares the value 14 with SpindlePort without clashing, since SpindlePort is only written by
// command frames and this port is only read by ReadPortByte frames.
constexpr uint8_t WheelCounterHighPort = 14;
constexpr uint8_t WheelCounterLowPort = 15;

// The answer to command, data and direct-mode frames: their start byte.
std::string Acknowledge(uint8_t start) { return std::string(1, static_cast<char>(start)); }

const char* FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::NoAnswer: return "no answer";
        case FaultKind::LateAnswer: return "late answer";
        case FaultKind::ShortAnswer: return "short answer";
        case FaultKind::WrongChecksum: return "wrong checksum";
        case FaultKind::LostFrame: return "frame lost";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

}  // namespace

// wall_last_ starts at construction, so in real-time mode the first frame advances time by however
// long has passed since then.
ControllerModel::ControllerModel() : wall_last_(std::chrono::steady_clock::now()) {}

std::chrono::steady_clock::time_point ControllerModel::WallNow() const {
    // A clock set through SetWallClock replaces steady_clock for both time advance and fault
    // deadlines.
    return wall_clock_ ? wall_clock_() : std::chrono::steady_clock::now();
}

// ---------------------------------------------------------------- frames

std::string ControllerModel::HandleFrame(const std::string& frame) { return Respond(frame).answer; }

Reply ControllerModel::Respond(const std::string& frame) {
    Lock lock(mutex_);
    Reply reply;
    // A frame is valid only when its whole length equals what its start byte announces; anything
    // else is logged but never answered.
    const bool is_frame = !frame.empty() && FrameLength(ByteAt(frame, 0)) == frame.size();
    if (mode_ == TimeMode::RealTime) {
        const auto now = WallNow();
        Advance(std::chrono::duration_cast<std::chrono::microseconds>(now - wall_last_).count());
        wall_last_ = now;
    }
    std::string note;
    if (is_frame) {
        // A lost frame is never passed to AnswerFrame, so it leaves no trace in the model; other
        // faults let the frame act and only change its answer.
        const std::optional<AnswerFault> fault = TakeFault(frame);
        if (!fault || fault->kind != FaultKind::LostFrame) reply.answer = AnswerFrame(frame);
        if (fault) note = FaultApplied(*fault, reply);
    } else {
        reply.answered = false;
    }
    // Unanswered replies carry no bytes, so the log records an empty answer for them.
    if (!reply.answered) reply.answer.clear();
    FrameRecord record{time_us_, frame, reply.answer,
                       DescribeFrame(frame) + " -> " + DescribeAnswer(frame, reply.answer) + note};
    log_.Add(std::move(record));
    return reply;
}

void ControllerModel::LogSkippedByte(uint8_t byte) {
    Lock lock(mutex_);
    log_.Add({time_us_, std::string(1, static_cast<char>(byte)), "", "stray byte skipped"});
}

// Byte 1 is the port and the payload starts at byte 2; an unknown start byte answers with nothing.
std::string ControllerModel::AnswerFrame(const std::string& f) {
    switch (ByteAt(f, 0)) {
        case CommandStart: return CommandAnswer(ByteAt(f, 1), ByteAt(f, 2));
        case DataWordStart: return DataWordAnswer(ByteAt(f, 1), Word16At(f, 2));
        case DataLongStart: return DataLongAnswer(ByteAt(f, 1), Int32At(f, 2));
        case ReadDataLongStart: return ReadDataLongAnswer(ByteAt(f, 1), ByteAt(f, 2));
        case ReadPortByteStart: return ReadPortByteAnswer(ByteAt(f, 1));
        case DirectModeStart: return DirectModeAnswer(ByteAt(f, 2));
        case StatusStart: return StatusExchange(f);
        default: return {};
    }
}

// Each command frame is acknowledged, whatever the port; ports other than the axis, config,
// wheel-reset and spindle ports are ignored, and the wheel counter is cleared only by command 0.
std::string ControllerModel::CommandAnswer(uint8_t port, uint8_t command) {
    if (IsAxisCommandPort(port)) {
        chips_[port / 2].Command(command);
    } else if (port == ConfigPort) {
        config_byte_ = command;
    } else if (port == WheelResetPort) {
        if (command == 0) wheel_counter_ = 0;
    } else if (port == SpindlePort) {
        spindle_byte_ = command;
    }
    return Acknowledge(CommandStart);
}

std::string ControllerModel::DataWordAnswer(uint8_t port, uint16_t word) {
    if (IsAxisDataPort(port)) chips_[port / 2].DataWord(word);
    return Acknowledge(DataWordStart);
}

std::string ControllerModel::DataLongAnswer(uint8_t port, int32_t value) {
    if (IsAxisDataPort(port)) chips_[port / 2].DataLong(value);
    return Acknowledge(DataLongStart);
}

// Byte 0 is filled last with Sum8 over the five bytes after it, so it must follow AppendInt32;
// ports that are not axis command ports answer 0.
std::string ControllerModel::ReadDataLongAnswer(uint8_t port, uint8_t command) {
    const int32_t value = IsAxisCommandPort(port) ? chips_[port / 2].ReadLong(command) : 0;
    std::string answer(2, '\0');
    AppendInt32(answer, value);
    answer[0] = static_cast<char>(Sum8(answer, 1, 5));
    return answer;
}

// The answer echoes the start byte and port; ports other than the two wheel counter ports read 0.
std::string ControllerModel::ReadPortByteAnswer(uint8_t port) {
    uint8_t value = 0;
    if (port == WheelCounterHighPort) value = static_cast<uint8_t>(wheel_counter_ >> 8);
    if (port == WheelCounterLowPort) value = static_cast<uint8_t>(wheel_counter_ & 0xFF);
    return {static_cast<char>(ReadPortByteStart), static_cast<char>(port), static_cast<char>(value)};
}

std::string ControllerModel::DirectModeAnswer(uint8_t on) {
    direct_mode_ = on != 0;  // an on/off switch, not a counter
    return Acknowledge(DirectModeStart);
}

std::string ControllerModel::StatusExchange(const std::string& f) {
    ++status_exchanges_;
    // The counter is raised first, so an input change scheduled for exchange k is applied during
    // the k-th exchange itself.
    ApplyInputChanges();
    // The machine moves toward the targets of the previous exchange; this
    // frame's targets take effect afterwards, so that a new target's answer
    // never shows the move complete yet.
    if (mode_ == TimeMode::Deterministic) Advance(int64_t{time_step_ms_} * 1000);
    // Each axis takes 10 bytes of the frame: its speed word at 3 + 10n and its target at 7 + 10n,
    // e.g. axis 1 at bytes 13 and 17.
    for (int n = 0; n < AxisCount; ++n) chips_[n].TakeStatusTarget(Int32At(f, 3 + 10 * n), Int32At(f, 7 + 10 * n));
    // The outputs byte is stored after Advance, so a change of the servo-enable bit governs motion
    // only from the next step on.
    outputs_ = ByteAt(f, 43);

    std::string answer(2, '\0');
    for (int n = 0; n < AxisCount; ++n) {
        const int32_t position = chips_[n].ChipPosition();
        AppendInt32(answer, position);  // first position: machine position
        AppendInt32(answer, position);  // second position: the same chip count
        answer.push_back(static_cast<char>(chips_[n].StatusByte()));
        answer.push_back('\0');
    }
    // The three input bytes follow the per-axis blocks of 10 bytes each.
    answer.push_back(static_cast<char>(InputAUnlocked()));
    answer.push_back(static_cast<char>(InputBUnlocked()));
    answer.push_back(static_cast<char>(InputCUnlocked()));
    // The checksum goes into byte 0 last, once every byte after it is in place.
    answer[0] = static_cast<char>(Sum8(answer, 1, 44));
    return answer;
}

// Timed faults past their deadline are dropped first; then the first fault whose start byte (0
// matches any) and frame prefix (empty matches any) fit the frame is applied.
std::optional<AnswerFault> ControllerModel::TakeFault(const std::string& frame) {
    const auto now = WallNow();
    std::erase_if(faults_, [&](const ActiveFault& a) { return a.fault.for_ms > 0 && now >= a.until; });
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->fault.only_start != 0 && it->fault.only_start != ByteAt(frame, 0)) continue;
        if (frame.compare(0, it->fault.only_frame.size(), it->fault.only_frame) != 0) continue;
        const AnswerFault fault = it->fault;
        // A fault that is neither timed nor forever counts frames down and is removed when its
        // count reaches 0; a timed fault hits every matching frame until it expires.
        const bool counted = fault.for_ms <= 0 && fault.frames != FaultForever;
        // The loop returns right after erase, so the erased iterator is never used again.
        if (counted && --it->fault.frames <= 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

std::string ControllerModel::FaultApplied(const AnswerFault& fault, Reply& reply) {
    switch (fault.kind) {
        case FaultKind::NoAnswer:
        case FaultKind::LostFrame: reply.answered = false; break;
        case FaultKind::LateAnswer: reply.delay_ms = fault.late_ms; break;
        case FaultKind::ShortAnswer: reply.answer.pop_back(); break;
        case FaultKind::WrongChecksum: reply.answer[0] = static_cast<char>(ByteAt(reply.answer, 0) + 1); break;
    }
    // A shortened answer can become empty: a one-byte acknowledge with ShortAnswer ends up
    // counting as no answer at all.
    if (reply.answer.empty()) reply.answered = false;
    return std::string(" [fault: ") + FaultName(fault.kind) + "]";
}

// ---------------------------------------------------------------- motion

void ControllerModel::Advance(int64_t dt_us) {
    // A zero or negative step, such as two frames within the same microsecond, moves neither time
    // nor axes.
    if (dt_us <= 0) return;
    time_us_ += dt_us;
    const long double dt_s = dt_us / 1.0e6L;
    std::array<int64_t, AxisCount> from{}, to{};
    // The drives follow their chips only while the servo-enable output is
    // on; without it every axis stands, whatever its chip commands.
    const bool servos_on = (outputs_ & ServoEnableOutput) != 0;
    for (int n = 0; n < AxisCount; ++n) {
        from[n] = chips_[n].Physical();
        // Each chip's planned position for this step; MoveTo later receives it, or a shorter one
        // if a solid stops the tip.
        to[n] = servos_on ? chips_[n].PlannedPhysical(dt_s) : from[n];
    }
    // The tool tip (X, Y, Z) stops at the first point of its path that
    // touches a solid. A tip that touches may slide along the surface or
    // move away from it, never deeper in: it stops before the first point
    // that lies deeper than where it started, as long as it has not left the
    // solid on the way.
    std::array<bool, AxisCount> blocked{};
    int64_t steps = 0;
    // The path is sampled once per step of the axis that moves furthest; for X 10 steps and Y 4,
    // there are 10 points, Y at k*4/10 rounded half to even.
    for (int n = 0; n < 3; ++n) steps = std::max<int64_t>(steps, std::llabs(static_cast<long long>(to[n] - from[n])));
    if (!solids_.empty() && steps > 0) {
        const long double start_depth = DeepestInside(solids_, TipAt(from));
        // A tip that starts inside or on a solid may slide along it until a point outside clears
        // this flag.
        bool sliding = start_depth >= 0;
        std::array<int64_t, AxisCount> point = from, previous = from;
        for (int64_t k = 1; k <= steps; ++k) {
            for (int n = 0; n < 3; ++n) {
                point[n] = from[n] + RoundHalfEven(static_cast<long double>(to[n] - from[n]) * k / steps);
            }
            const long double depth = DeepestInside(solids_, TipAt(point));
            if (depth < 0) sliding = false;
            // It stops at a touching point unless it is still sliding and no deeper than at the
            // start; arriving from outside stops it on the first touching point, while sliding
            // stops it on the last point before going deeper.
            if (depth >= 0 && !(sliding && depth <= start_depth)) {
                const auto& stop = sliding ? previous : point;
                for (int n = 0; n < 3; ++n) {
                    // Axes cut short are marked blocked, so MoveTo drops their fractional carry
                    // instead of keeping it for the next step.
                    blocked[n] = stop[n] != to[n];
                    to[n] = stop[n];
                }
                break;
            }
            previous = point;
        }
    }
    // With the servos off every axis is marked blocked, so no fractional carry is kept while they
    // stand.
    if (!servos_on) blocked.fill(true);
    // Only X, Y and Z are clipped by solids; other axes reach their planned position.
    for (int n = 0; n < AxisCount; ++n) chips_[n].MoveTo(to[n], dt_s, blocked[n], settings_[n].index);
}

// Converts step counts of the first three axes to tool-tip coordinates by dividing each by its
// steps_per_mm.
Point3 ControllerModel::TipAt(const std::array<int64_t, AxisCount>& physical) const {
    return {physical[0] / settings_[0].steps_per_mm, physical[1] / settings_[1].steps_per_mm,
            physical[2] / settings_[2].steps_per_mm};
}

void ControllerModel::SetWallClock(WallClock clock) {
    Lock lock(mutex_);
    wall_clock_ = std::move(clock);
    // Resetting wall_last_ keeps time measured by the old clock from being replayed as motion.
    wall_last_ = WallNow();
}

void ControllerModel::SetTimeMode(TimeMode mode) {
    Lock lock(mutex_);
    mode_ = mode;
    // Switching modes also restarts the wall reference, so time spent in deterministic mode is not
    // caught up later.
    wall_last_ = WallNow();
}

TimeMode ControllerModel::Mode() const {
    Lock lock(mutex_);
    return mode_;
}

void ControllerModel::SetTimeStepMs(int ms) {
    Lock lock(mutex_);
    // Values below 1 ms are ignored and the previous step stays.
    if (ms >= 1) time_step_ms_ = ms;
}

int ControllerModel::TimeStepMs() const {
    Lock lock(mutex_);
    return time_step_ms_;
}

void ControllerModel::CatchUpWithWallClock() {
    Lock lock(mutex_);
    if (mode_ != TimeMode::RealTime) return;
    const auto now = WallNow();
    Advance(std::chrono::duration_cast<std::chrono::microseconds>(now - wall_last_).count());
    wall_last_ = now;
}

void ControllerModel::AdvanceMs(int64_t ms) {
    Lock lock(mutex_);
    // Unlike CatchUpWithWallClock, this advances time in either mode.
    Advance(ms * 1000);
}

int64_t ControllerModel::TimeUs() const {
    Lock lock(mutex_);
    return time_us_;
}

int64_t ControllerModel::StatusExchanges() const {
    Lock lock(mutex_);
    return status_exchanges_;
}

// ---------------------------------------------------------------- axes

bool ControllerModel::SetAxisSettings(int axis, const AxisSettings& settings) {
    // Invalid settings are rejected before locking and leave the axis unchanged.
    if (axis < 0 || axis >= AxisCount) return false;
    if (!(settings.steps_per_mm > 0) || settings.index.pitch_steps < 0) return false;
    if (settings.home_switch.side != 1 && settings.home_switch.side != -1) return false;
    Lock lock(mutex_);
    // Only a changed power_on_steps places the chip anew through SetPhysical; other edits keep its
    // position and home origin.
    const bool moved = settings.power_on_steps != settings_[axis].power_on_steps;
    settings_[axis] = settings;
    if (moved) chips_[axis].SetPhysical(settings.power_on_steps);
    return true;
}

AxisSettings ControllerModel::AxisSettingsOf(int axis) const {
    Lock lock(mutex_);
    // at throws for an axis outside the array instead of reading past it.
    return settings_.at(axis);
}

AxisChip ControllerModel::Chip(int axis) const {
    Lock lock(mutex_);
    // Returns a copy, a snapshot of the chip at this moment.
    return chips_.at(axis);
}

void ControllerModel::SetAxisStall(int axis, bool stalled) {
    Lock lock(mutex_);
    chips_.at(axis).SetStalled(stalled);
}

// ---------------------------------------------------------------- probe

void ControllerModel::AddSolid(const Solid& solid) {
    Lock lock(mutex_);
    solids_.push_back(solid);
}

void ControllerModel::ClearSolids() {
    Lock lock(mutex_);
    solids_.clear();
}

std::vector<Solid> ControllerModel::Solids() const {
    Lock lock(mutex_);
    return solids_;
}

bool ControllerModel::ProbeTouching() const {
    Lock lock(mutex_);
    return ProbeTouchingUnlocked();
}

bool ControllerModel::ProbeTouchingUnlocked() const {
    std::array<int64_t, AxisCount> physical{};
    for (int n = 0; n < AxisCount; ++n) physical[n] = chips_[n].Physical();
    return AnySolidContains(solids_, TipAt(physical));
}

// ---------------------------------------------------------------- inputs

void ControllerModel::SetInputA(uint8_t value) {
    Lock lock(mutex_);
    raw_input_a_ = value;
}

void ControllerModel::SetInputC(uint8_t value) {
    Lock lock(mutex_);
    raw_input_c_ = value;
}

void ControllerModel::SetMachineReady(bool ready) {
    Lock lock(mutex_);
    machine_ready_ = ready;
}

void ControllerModel::SetWheelAxis(int axis) {
    Lock lock(mutex_);
    // Only two bits are kept, since the wheel axis fills bits 6 and 7 of input B.
    wheel_axis_ = static_cast<uint8_t>(axis & 3);
}

void ControllerModel::SetPendant(const Pendant& pendant) {
    Lock lock(mutex_);
    pendant_ = pendant;
}

Pendant ControllerModel::PendantState() const {
    Lock lock(mutex_);
    return pendant_;
}

void ControllerModel::SetKey(uint8_t key_code) {
    Lock lock(mutex_);
    pendant_.key_code = key_code;
}

void ControllerModel::SetDoorClosed(bool closed) {
    Lock lock(mutex_);
    pendant_.door_closed = closed;
}

void ControllerModel::SetWheelMultiplier(uint8_t selector) {
    Lock lock(mutex_);
    pendant_.multiplier = selector & 3;
}

void ControllerModel::AddWheelCounts(int counts) {
    Lock lock(mutex_);
    // Counts are cast to 16 bits, so negative counts count down: -1 from 0 gives 0xFFFF, which
    // WheelCounter reads as -1.
    wheel_counter_ = static_cast<uint16_t>(wheel_counter_ + static_cast<uint16_t>(counts));  // 16-bit wrap
}

int16_t ControllerModel::WheelCounter() const {
    Lock lock(mutex_);
    return static_cast<int16_t>(wheel_counter_);
}

void ControllerModel::AddInputChange(const InputChange& change) {
    Lock lock(mutex_);
    input_changes_.push_back(change);
}

void ControllerModel::ApplyInputChanges() {
    for (auto it = input_changes_.begin(); it != input_changes_.end();) {
        // A change with at_ms is due by simulated time, otherwise by exchange count; due changes
        // apply once and are removed, and pending ones stay in order.
        const bool due = it->at_ms ? time_us_ >= *it->at_ms * 1000 : it->exchange <= status_exchanges_;
        if (!due) {
            ++it;
            continue;
        }
        if (it->input_a) raw_input_a_ = *it->input_a;
        if (it->input_c) raw_input_c_ = *it->input_c;
        if (it->key_code) pendant_.key_code = *it->key_code;
        if (it->multiplier) pendant_.multiplier = *it->multiplier & 3;
        if (it->wheel_axis) wheel_axis_ = *it->wheel_axis & 3;
        if (it->door_closed) pendant_.door_closed = *it->door_closed;
        if (it->machine_ready) machine_ready_ = *it->machine_ready;
        if (it->wheel_counts) wheel_counter_ = static_cast<uint16_t>(wheel_counter_ + static_cast<uint16_t>(*it->wheel_counts));
        for (int n = 0; n < AxisCount; ++n) {
            if (it->stalled[n]) chips_[n].SetStalled(*it->stalled[n]);
        }
        // The lock is already held here, so the fault is added through the unlocked variant.
        if (it->fault) AddAnswerFaultUnlocked(*it->fault);
        it = input_changes_.erase(it);
    }
}

uint8_t ControllerModel::KeyboardByte() const {
    // The high six bits carry the key code and the low two the wheel multiplier; with no key
    // pressed and the door closed, the door code takes the key's place.
    uint8_t code = pendant_.key_code & 0xFC;
    if (code == KeyboardNoKey && pendant_.door_code != 0 && pendant_.door_closed) code = pendant_.door_code & 0xFC;
    return static_cast<uint8_t>(code | (pendant_.multiplier & 3));
}

// A key_port of 8 puts the keyboard byte on input A and 12 puts it on input C, replacing the raw
// value.
uint8_t ControllerModel::InputAUnlocked() const { return pendant_.key_port == 8 ? KeyboardByte() : raw_input_a_; }
uint8_t ControllerModel::InputCUnlocked() const { return pendant_.key_port == 12 ? KeyboardByte() : raw_input_c_; }

uint8_t ControllerModel::InputBUnlocked() const {
    uint8_t b = 0;
    for (int n = 0; n < AxisCount; ++n) {
        const HomeSwitch& sw = settings_[n].home_switch;
        // A switch is pressed at or beyond its position in the direction of side: with side -1 and
        // the switch at 100, position 90 gives beyond 10, so it is pressed; an unfitted switch is
        // never pressed.
        const int64_t beyond = (chips_[n].Physical() - sw.position_steps) * sw.side;
        const bool pressed = sw.fitted && beyond >= 0;
        if (!pressed) b |= static_cast<uint8_t>(1u << n);  // active low
    }
    if (ProbeTouchingUnlocked()) b |= InputBProbe;
    // The ready bit needs machine_ready_ set and machine_ready_lost_ clear.
    if (machine_ready_ && !machine_ready_lost_) b |= InputBMachineReady;
    b |= static_cast<uint8_t>(wheel_axis_ << 6);
    return b;
}

uint8_t ControllerModel::InputA() const {
    Lock lock(mutex_);
    return InputAUnlocked();
}

uint8_t ControllerModel::InputB() const {
    Lock lock(mutex_);
    return InputBUnlocked();
}

uint8_t ControllerModel::InputC() const {
    Lock lock(mutex_);
    return InputCUnlocked();
}

// ---------------------------------------------------------------- outputs

uint8_t ControllerModel::Outputs() const {
    Lock lock(mutex_);
    return outputs_;
}

std::optional<uint8_t> ControllerModel::SpindleByte() const {
    Lock lock(mutex_);
    return spindle_byte_;
}

std::optional<uint8_t> ControllerModel::ConfigByte() const {
    Lock lock(mutex_);
    return config_byte_;
}

bool ControllerModel::DirectMode() const {
    Lock lock(mutex_);
    return direct_mode_;
}

// ---------------------------------------------------------------- faults

void ControllerModel::AddAnswerFault(const AnswerFault& fault) {
    Lock lock(mutex_);
    AddAnswerFaultUnlocked(fault);
}

void ControllerModel::AddAnswerFaultUnlocked(const AnswerFault& fault) {
    // A negative for_ms is ignored; with for_ms 0, a fault is kept only when frames is nonzero and
    // not below FaultForever, and the deadline matters only for a positive for_ms.
    if (fault.for_ms < 0) return;
    if (fault.for_ms == 0 && (fault.frames == 0 || fault.frames < FaultForever)) return;
    faults_.push_back({fault, WallNow() + std::chrono::milliseconds(fault.for_ms)});
}

void ControllerModel::ClearAnswerFaults() {
    Lock lock(mutex_);
    faults_.clear();
}

void ControllerModel::SetMachineReadyLost(bool lost) {
    Lock lock(mutex_);
    machine_ready_lost_ = lost;
}

}  // namespace sim
