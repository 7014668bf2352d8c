#pragma once
// The simulated motion controller as a pure model: four axis chips, the
// input bytes (home switches, probe, machine ready, handwheel axis, pendant
// keyboard and door), the handwheel counter, the recorded outputs and
// spindle byte, the probe solids and the controller's clock. HandleFrame
// takes one whole frame and gives the whole answer; no port is involved.
// Every public member locks the model, so a serving thread and a test that
// changes inputs may use it at the same time.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AxisChip.h"
#include "FrameLog.h"
#include "ProbeSolids.h"
#include "WireBytes.h"

namespace sim {

// Bits of input byte B.
constexpr uint8_t InputBProbe = 0x10;
constexpr uint8_t InputBMachineReady = 0x20;
constexpr uint8_t KeyboardNoKey = 252;

enum class TimeMode {
    Deterministic,  // each status exchange advances the machine by the time step
    RealTime,       // the machine moves with the wall clock
};

// A home switch, wired active-low to its bit of input byte B: the bit reads
// 0 while the axis stands at or beyond `position_steps` on the `side` (+1:
// at or above it, -1: at or below it).
struct HomeSwitch {
    bool fitted = false;
    int64_t position_steps = 0;  // physical steps
    int side = -1;
};

struct AxisSettings {
    long double steps_per_mm = 1000;  // for the probe solids only
    HomeSwitch home_switch;
    IndexMarks index;
    int64_t power_on_steps = 0;  // physical position at power-on (chip counts 0 there)
};

// The pendant keyboard byte: key code in bits 2-7, handwheel multiplier
// selector in bits 0-1, on input byte A (key port 8) or C (key port 12).
// With no key pressed the code is 252, or the door code while the door is
// closed (the door switch reads as that code).
struct Pendant {
    uint8_t key_port = 8;
    uint8_t key_code = KeyboardNoKey;
    uint8_t multiplier = 0;  // 0..3: off, x1, x10, x100
    uint8_t door_code = 0;   // 0: no door switch
    bool door_closed = true;
};

// NoAnswer: the frame acts, its answer is lost. LostFrame: the frame itself
// is lost on the way: it does not act and gets no answer.
enum class FaultKind { NoAnswer, LateAnswer, ShortAnswer, WrongChecksum, LostFrame };
constexpr int FaultForever = -1;

// A fault on the next `frames` answers (FaultForever: until cleared), only
// to frames with the start byte `only_start` unless it is 0, and only to
// frames that begin with the bytes `only_frame` unless it is empty (one
// chosen frame: "65 00 02", the X chip's define home). With `for_ms` above 0
// it holds instead for that many milliseconds of wall-clock time from when
// it is added (NoAnswer: an outage for a time; WrongChecksum: spoilt answers
// for a time).
struct AnswerFault {
    FaultKind kind = FaultKind::NoAnswer;
    int frames = 1;
    uint8_t only_start = 0;
    int late_ms = 0;  // LateAnswer: the delay
    int for_ms = 0;
    std::string only_frame = {};  // the frame's first bytes
};

// A change of inputs that takes effect at status exchange `exchange` (the
// first status exchange is number 1), or at the first status exchange once
// the controller's clock has reached `at_ms`: that exchange's answer
// already shows it. A key pressed in one change and released (key 252) in a
// later one is a timed key press; a stall set and cleared likewise is a
// position error for a time.
struct InputChange {
    int64_t exchange = 0;
    std::optional<int64_t> at_ms;  // used instead of `exchange` when set
    std::optional<uint8_t> input_a, input_c, key_code, multiplier, wheel_axis;
    std::optional<bool> door_closed, machine_ready;
    std::optional<int> wheel_counts;  // added to the handwheel counter
    std::array<std::optional<bool>, AxisCount> stalled;  // axis stall on or off
    // Added from the next frame on: a fault that begins at a chosen moment
    // (spoilt answers for a time, one chosen frame lost from then on).
    std::optional<AnswerFault> fault;
};

struct Reply {
    std::string answer;    // the whole answer, written in one write
    bool answered = true;  // false: nothing is written
    int delay_ms = 0;      // wait this long before writing it
};

class ControllerModel {
public:
    ControllerModel();

    // --- frames ---
    std::string HandleFrame(const std::string& frame);
    Reply Respond(const std::string& frame);
    void LogSkippedByte(uint8_t byte);
    FrameLog& Log() { return log_; }

    // --- time ---
    // The wall clock that real-time mode and faults of a time read: the
    // steady clock unless a test hands in a clock of its own.
    using WallClock = std::function<std::chrono::steady_clock::time_point()>;
    void SetWallClock(WallClock clock);
    void SetTimeMode(TimeMode mode);
    TimeMode Mode() const;
    void SetTimeStepMs(int ms);  // deterministic step; values below 1 are refused
    int TimeStepMs() const;
    // Real-time mode: move the machine up to the wall clock's present.
    void CatchUpWithWallClock();
    void AdvanceMs(int64_t ms);  // moves the machine by hand (tests, tools)
    int64_t TimeUs() const;
    int64_t StatusExchanges() const;

    // --- axes ---
    bool SetAxisSettings(int axis, const AxisSettings& settings);  // false: bad value
    AxisSettings AxisSettingsOf(int axis) const;
    AxisChip Chip(int axis) const;  // a copy, for inspection
    void SetAxisStall(int axis, bool stalled);

    // --- probe ---
    void AddSolid(const Solid& solid);
    void ClearSolids();
    std::vector<Solid> Solids() const;
    bool ProbeTouching() const;

    // --- inputs ---
    void SetInputA(uint8_t value);  // the raw byte when the keyboard is not on it
    void SetInputC(uint8_t value);
    void SetMachineReady(bool ready);
    void SetWheelAxis(int axis);
    void SetPendant(const Pendant& pendant);
    Pendant PendantState() const;
    void SetKey(uint8_t key_code);
    void SetDoorClosed(bool closed);
    void SetWheelMultiplier(uint8_t selector);
    void AddWheelCounts(int counts);
    int16_t WheelCounter() const;
    void AddInputChange(const InputChange& change);
    uint8_t InputA() const;
    uint8_t InputB() const;
    uint8_t InputC() const;

    // --- what the console sent ---
    uint8_t Outputs() const;
    std::optional<uint8_t> SpindleByte() const;
    std::optional<uint8_t> ConfigByte() const;
    bool DirectMode() const;

    // --- faults ---
    void AddAnswerFault(const AnswerFault& fault);
    void ClearAnswerFaults();
    void SetMachineReadyLost(bool lost);

private:
    using Lock = std::lock_guard<std::mutex>;

    std::string AnswerFrame(const std::string& frame);
    std::string StatusExchange(const std::string& frame);
    std::string CommandAnswer(uint8_t port, uint8_t command);
    std::string DataWordAnswer(uint8_t port, uint16_t word);
    std::string DataLongAnswer(uint8_t port, int32_t value);
    std::string ReadDataLongAnswer(uint8_t port, uint8_t command);
    std::string ReadPortByteAnswer(uint8_t port);
    std::string DirectModeAnswer(uint8_t on);
    // The fault the frame meets, if any; a counted fault is used up by it.
    std::optional<AnswerFault> TakeFault(const std::string& frame);
    void AddAnswerFaultUnlocked(const AnswerFault& fault);
    static std::string FaultApplied(const AnswerFault& fault, Reply& reply);

    std::chrono::steady_clock::time_point WallNow() const;
    void ApplyInputChanges();
    void Advance(int64_t dt_us);
    uint8_t KeyboardByte() const;
    uint8_t InputAUnlocked() const;
    uint8_t InputBUnlocked() const;
    uint8_t InputCUnlocked() const;
    bool ProbeTouchingUnlocked() const;
    Point3 TipAt(const std::array<int64_t, AxisCount>& physical) const;

    mutable std::mutex mutex_;
    FrameLog log_;
    std::array<AxisChip, AxisCount> chips_;
    std::array<AxisSettings, AxisCount> settings_;
    std::vector<Solid> solids_;

    TimeMode mode_ = TimeMode::Deterministic;
    WallClock wall_clock_;
    int time_step_ms_ = 15;
    int64_t time_us_ = 0;
    std::chrono::steady_clock::time_point wall_last_;
    int64_t status_exchanges_ = 0;

    uint8_t raw_input_a_ = 0xFF;
    uint8_t raw_input_c_ = 0xFF;
    bool machine_ready_ = true;
    bool machine_ready_lost_ = false;
    uint8_t wheel_axis_ = 0;
    Pendant pendant_;
    uint16_t wheel_counter_ = 0;
    std::vector<InputChange> input_changes_;

    uint8_t outputs_ = 0;  // its servo-enable bit lets the axes move
    std::optional<uint8_t> spindle_byte_;
    std::optional<uint8_t> config_byte_;
    bool direct_mode_ = false;

    struct ActiveFault {
        AnswerFault fault;
        std::chrono::steady_clock::time_point until;  // for a fault of a time
    };
    std::vector<ActiveFault> faults_;
};

}  // namespace sim
