#include "Communication.h"

#include <chrono>

#include "Frames.h"
#include "Serial4.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds left, rounded up so that a wait never ends early and
// the loop never turns into a poll at zero before the deadline.
int RemainingMs(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool Complete(const std::string& answer, std::size_t expectedLength) {
    if (expectedLength == AnyReplyLength) return !answer.empty();
    return answer.size() >= expectedLength;
}

}  // namespace

bool TControllerLink::PortOpen() const { return serial_ != nullptr && serial_->GetActive(); }

void TControllerLink::WriteFrame(const std::string& frame) {
    if (PortOpen()) serial_->SendString(frame);
}

void TControllerLink::DropWaitingInput() {
    if (!PortOpen()) return;
    std::string stale;
    serial_->ReadString(stale);
}

std::string TControllerLink::ReceiveReply(std::size_t expectedLength) {
    if (serial_ == nullptr) return {};
    std::string answer;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(replyWaitMs_);
    while (PortOpen()) {
        if (!serial_->WaitForInput(RemainingMs(deadline))) break;
        std::string chunk;
        serial_->ReadString(chunk);
        if (chunk.empty()) break;  // reported ready, gave nothing: the line is gone
        answer += chunk;
        if (Complete(answer, expectedLength) || Clock::now() >= deadline) break;
    }
    if (answer.empty() && OnNoAnswer) OnNoAnswer();
    return answer;
}

std::string TControllerLink::Transact(const std::string& frame, std::size_t expectedLength) {
    WriteFrame(frame);
    return ReceiveReply(expectedLength);
}

bool TControllerLink::SendCommand(uint8_t port, uint8_t command) {
    return !Transact(CommandFrame(port, command), AnyReplyLength).empty();
}

bool TControllerLink::SendDataWord(uint8_t port, int32_t word) {
    return !Transact(DataWordFrame(port, word), AnyReplyLength).empty();
}

bool TControllerLink::SendDataLong(uint8_t port, int32_t value) {
    return !Transact(DataLongFrame(port, value), AnyReplyLength).empty();
}

bool TControllerLink::EnterDirectMode() {
    DropWaitingInput();
    return !Transact(DirectModeOnFrame(), AnyReplyLength).empty();
}

bool TControllerLink::LeaveDirectMode() {
    DropWaitingInput();
    return !Transact(DirectModeOffFrame(), AnyReplyLength).empty();
}

ReadResult<int32_t> TControllerLink::ReadDataLong(uint8_t port, uint8_t command) {
    const auto value = DecodeReadDataLongReply(
        Transact(ReadDataLongFrame(port, command), ReadDataLongReplyLength));
    if (!value) return {FailedReadDataLongValue, false};
    return {*value, true};
}

ReadResult<uint8_t> TControllerLink::ReadPortByte(uint8_t port) {
    const auto value = DecodePortByteReply(Transact(ReadPortByteFrame(port), PortByteReplyLength));
    if (!value) return {FailedReadPortByteValue, false};
    return {*value, true};
}

bool TControllerLink::ExchangeAxisStatus(uint8_t subcommand, AxisExchangeState& state) {
    const std::string frame = BuildAxisStatusFrame(subcommand, state);
    return ApplyAxisStatusReply(Transact(frame, AxisStatusReplyLength), state);
}
