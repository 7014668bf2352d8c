#pragma once
// The once-per-cycle status exchange: speeds, chip targets and the output
// byte go out in one 44-byte frame; positions, status bytes and the input
// bytes come back in a 45-byte answer. Pure: works on references to the
// console's own fields, so it knows nothing of the console's state record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int ExchangeAxisCount = 4;  // X, Y, Z, A
constexpr std::size_t AxisStatusFrameLength = 44;
constexpr std::size_t AxisStatusReplyLength = 45;
constexpr uint8_t MachineCycleSubcommand = 0x00;
// Sent instead of a zero speed while a program or probe cycle runs.
constexpr int32_t RunningDefaultSpeed = 10000;

// One axis's fields, all in encoder steps.
struct ExchangeAxis {
    int32_t& Speed;            // may be replaced by RunningDefaultSpeed
    int32_t& Target;           // work coordinates
    int32_t& Position;         // written from the answer
    const int32_t& OffsetSteps;
    int32_t& MachinePosition;  // written from the answer
    const int32_t& Axis_Dir;   // 0: axis not fitted
    const int32_t& Backlash;
    bool& MovingPlus;          // written when the frame is built
    uint8_t& AxisStatus;       // written from the answer
};

struct AxisExchangeState {
    std::array<ExchangeAxis, ExchangeAxisCount> Axes;
    const bool& ProgramRunning;
    const bool& ProbeCycleActive;
    const uint8_t& Outputs;
    int32_t& InputA;
    int32_t& InputB;
    int32_t& InputC;
};

// The chip's target: work target plus offset (plus backlash when moving
// plus), times the drive's sign, wrapped to 32 bits as the chip counts.
int32_t ChipTarget(int32_t target, int32_t offsetSteps, int32_t backlash, int32_t axisDir,
                   bool movingPlus);

// Builds the frame. Sets every axis's MovingPlus and, while a program or probe
// cycle runs, replaces a zero Speed in the axis record itself: both take
// effect whether or not an answer comes.
std::string BuildAxisStatusFrame(uint8_t subcommand, AxisExchangeState& state);
// The same into `frame`, whose buffer is reused from one exchange to the next.
void BuildAxisStatusFrame(uint8_t subcommand, AxisExchangeState& state, std::string& frame);

// Stores positions, status bytes and input bytes from an answer of at least
// 45 bytes with a correct checksum (byte 0 = sum of bytes 1..44 mod 256).
// Returns false and changes nothing for any other answer.
bool ApplyAxisStatusReply(const std::string& reply, AxisExchangeState& state);
