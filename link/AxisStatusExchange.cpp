/*
 * Encodes the console's axis state into a fixed-length status frame and decodes the controller's
 * status reply back into it. BuildAxisStatusFrame writes each axis's speed and a chip target from
 * ChipTarget. It also sets each axis's MovingPlus and may replace a zero speed, so the state
 * passed in is changed. ApplyAxisStatusReply checks length and checksum before storing anything,
 * so a refused reply leaves the state untouched.
 */
#include "AxisStatusExchange.h"

#include "Frames.h"
#include "Rounding.h"

namespace {

constexpr char AxisStatusLead = 0x70;  // "p"

constexpr std::size_t FrameAxisBlockStart = 3;
constexpr std::size_t ReplyAxisBlockStart = 2;
constexpr std::size_t AxisBlockLength = 10;
// With four 10-byte blocks from offset 2, the inputs start at 2 + 4 × 10 = 42.
constexpr std::size_t ReplyInputAOffset = 42;

bool SubstitutesZeroSpeed(const AxisExchangeState& state) {
    return state.ProgramRunning || state.ProbeCycleActive;
}

// The axis's block at the offset: speed, target, two zero bytes.
void PutAxisBlock(std::string& frame, std::size_t offset, ExchangeAxis& axis, bool substituteZeroSpeed) {
    // This happens only while a program or probe cycle runs, and the substituted speed stays in
    // the caller's state.
    if (substituteZeroSpeed && axis.Speed == 0) axis.Speed = RunningDefaultSpeed;
    PutInt32(frame, offset, axis.Speed);
    // Compared without overflow: the difference of two 32-bit values.
    axis.MovingPlus = int64_t{axis.Target} - int64_t{axis.Position} > 0;
    PutInt32(frame, offset + 4,
             ChipTarget(axis.Target, axis.OffsetSteps, axis.Backlash, axis.Axis_Dir, axis.MovingPlus));
}

void StoreAxisBlock(const std::string& reply, std::size_t offset, ExchangeAxis& axis) {
    const int64_t firstPosition = Int32At(reply, offset);
    const int64_t secondPosition = Int32At(reply, offset + 4);
    // The machine position comes first and the offset-adjusted position second; Wrap32 keeps each
    // product within 32 bits.
    axis.MachinePosition = Wrap32(firstPosition * axis.Axis_Dir);
    axis.Position = Wrap32(secondPosition * axis.Axis_Dir - axis.OffsetSteps);
    axis.AxisStatus = ByteAt(reply, offset + 8);
}

}  // namespace

int32_t ChipTarget(int32_t target, int32_t offsetSteps, int32_t backlash, int32_t axisDir,
                   bool movingPlus) {
    // Example: target 100, offset 5, backlash 3, moving plus and direction -1 give 108, then -108.
    int64_t chipPosition = int64_t{target} + offsetSteps;
    if (movingPlus) chipPosition += backlash;
    // Wrapped before the product so that the product stays inside 64 bits.
    return Wrap32(int64_t{Wrap32(chipPosition)} * axisDir);
}

std::string BuildAxisStatusFrame(uint8_t subcommand, AxisExchangeState& state) {
    std::string frame;
    BuildAxisStatusFrame(subcommand, state, frame);
    return frame;
}

// Filled in place: byte by byte it cost more than the rest of the
// exchange's own work.
void BuildAxisStatusFrame(uint8_t subcommand, AxisExchangeState& state, std::string& frame) {
    frame.assign(AxisStatusFrameLength, '\0');
    frame[0] = AxisStatusLead;
    frame[2] = static_cast<char>(subcommand);
    const bool substituteZeroSpeed = SubstitutesZeroSpeed(state);
    std::size_t offset = FrameAxisBlockStart;
    for (ExchangeAxis& axis : state.Axes) {
        PutAxisBlock(frame, offset, axis, substituteZeroSpeed);
        offset += AxisBlockLength;
    }
    // The outputs byte follows the last axis block, at 3 + 4 × 10 = 43 with four axes.
    frame[offset] = static_cast<char>(state.Outputs);
}

bool ApplyAxisStatusReply(const std::string& reply, AxisExchangeState& state) {
    if (reply.size() < AxisStatusReplyLength) return false;
    if (ByteAt(reply, 0) != Checksum8(reply, 1, AxisStatusReplyLength - 1)) return false;
    for (std::size_t n = 0; n < state.Axes.size(); ++n)
        StoreAxisBlock(reply, ReplyAxisBlockStart + AxisBlockLength * n, state.Axes[n]);
    state.InputA = ByteAt(reply, ReplyInputAOffset);
    state.InputB = ByteAt(reply, ReplyInputAOffset + 1);
    state.InputC = ByteAt(reply, ReplyInputAOffset + 2);
    return true;
}
