#include "Communication.h"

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

// What of an answer had not come by its deadline; an answer of unknown
// length owes at least its first byte.
std::size_t MissingBytes(const std::string& answer, std::size_t expectedLength) {
    if (expectedLength == AnyReplyLength) return answer.empty() ? 1 : 0;
    return answer.size() >= expectedLength ? 0 : expectedLength - answer.size();
}

// Drops are bounded: a line that babbles without end cannot hold the sender.
constexpr int kMaxDropReads = 64;

}  // namespace

bool TControllerLink::PortOpen() const { return serial_ != nullptr && serial_->GetActive(); }

long long TControllerLink::MsWithoutValidAnswer() const {
    if (!unansweredSince_) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *unansweredSince_).count();
}

void TControllerLink::ForgetLateAnswer() {
    lateBytes_ = 0;
    lineSilent_ = false;
}

void TControllerLink::WriteFrame(const std::string& frame) {
    frameWritten_ = Clock::now();
    if (PortOpen()) serial_->SendString(frame);
}

void TControllerLink::DropWaitingInput() {
    if (!PortOpen()) return;
    std::string stale;
    for (int read = 0; read < kMaxDropReads && serial_->ReadString(stale) > 0; ++read) {
    }
}

bool TControllerLink::AwaitLateAnswer() {
    const std::size_t owed = lateBytes_;
    lateBytes_ = 0;
    if (owed == 0 || !PortOpen()) return false;
    if (lineSilent_) return true;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(replyWaitMs_);
    std::size_t arrived = 0;
    while (arrived < owed && serial_->WaitForInput(RemainingMs(deadline))) {
        std::string chunk;
        serial_->ReadString(chunk);
        if (chunk.empty()) break;  // reported ready, gave nothing: the line is gone
        arrived += chunk.size();
    }
    if (arrived == 0) lineSilent_ = true;
    return false;
}

bool TControllerLink::MoreInputFollows() {
    if (!PortOpen() || !serial_->WaitForInput(replyWaitMs_)) return false;
    // Whatever else of it comes is read and dropped, bounded by one more wait.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(replyWaitMs_);
    std::string rest;
    for (int read = 0; read < kMaxDropReads && serial_->ReadString(rest) > 0 &&
                       serial_->WaitForInput(RemainingMs(deadline));
         ++read) {
    }
    return true;
}

std::string TControllerLink::ReceiveReply(std::size_t expectedLength) {
    std::string answer;
    ReceiveReplyInto(answer, expectedLength);
    return answer;
}

void TControllerLink::ReceiveReplyInto(std::string& answer, std::size_t expectedLength) {
    answer.clear();
    if (serial_ == nullptr) return;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(replyWaitMs_);
    while (PortOpen()) {
        if (!serial_->WaitForInput(RemainingMs(deadline))) break;
        // Reported ready, gave nothing: the line is gone.
        if (serial_->ReadAppend(answer) == 0) break;
        if (Complete(answer, expectedLength) || Clock::now() >= deadline) break;
    }
    if (!answer.empty()) lineSilent_ = false;
    lateBytes_ = PortOpen() ? MissingBytes(answer, expectedLength) : 0;
}

const std::string& TControllerLink::Transact(const std::string& frame, std::size_t expectedLength) {
    const bool lateAnswerMayStillCome = AwaitLateAnswer();
    DropWaitingInput();
    WriteFrame(frame);
    std::string& answer = answer_;
    ReceiveReplyInto(answer, expectedLength);
    // On a silent line the answer owed by an earlier frame was not waited
    // for. Had it come after all, just before this frame's own, what was read
    // would be the two put together, with the rest of this frame's own answer
    // in it or behind it: the first answer after a silence is taken only when
    // nothing else came with it or follows it.
    if (lateAnswerMayStillCome && !answer.empty()) {
        const bool tooLong = expectedLength != AnyReplyLength && answer.size() > expectedLength;
        if (MoreInputFollows() || tooLong) {
            lateBytes_ = 0;
            answer.clear();
        }
    }
    return answer;
}

bool TControllerLink::Judge(bool valid) {
    if (serial_ == nullptr) return valid;
    if (valid) {
        unansweredSince_.reset();
        return true;
    }
    if (!unansweredSince_) unansweredSince_ = frameWritten_;
    if (OnLinkError) OnLinkError();
    return false;
}

bool TControllerLink::SendCommand(uint8_t port, uint8_t command) {
    return Judge(!Transact(CommandFrame(port, command), AnyReplyLength).empty());
}

bool TControllerLink::SendDataWord(uint8_t port, int32_t word) {
    return Judge(!Transact(DataWordFrame(port, word), AnyReplyLength).empty());
}

bool TControllerLink::SendDataLong(uint8_t port, int32_t value) {
    return Judge(!Transact(DataLongFrame(port, value), AnyReplyLength).empty());
}

bool TControllerLink::EnterDirectMode() {
    return Judge(!Transact(DirectModeOnFrame(), AnyReplyLength).empty());
}

bool TControllerLink::LeaveDirectMode() {
    return Judge(!Transact(DirectModeOffFrame(), AnyReplyLength).empty());
}

ReadResult<int32_t> TControllerLink::ReadDataLong(uint8_t port, uint8_t command) {
    const auto value = DecodeReadDataLongReply(
        Transact(ReadDataLongFrame(port, command), ReadDataLongReplyLength));
    if (!Judge(value.has_value())) return {FailedReadDataLongValue, false};
    return {*value, true};
}

ReadResult<uint8_t> TControllerLink::ReadPortByte(uint8_t port) {
    const auto value = DecodePortByteReply(Transact(ReadPortByteFrame(port), PortByteReplyLength));
    if (!Judge(value.has_value())) return {FailedReadPortByteValue, false};
    return {*value, true};
}

bool TControllerLink::ExchangeAxisStatus(uint8_t subcommand, AxisExchangeState& state) {
    BuildAxisStatusFrame(subcommand, state, statusFrame_);
    return Judge(ApplyAxisStatusReply(Transact(statusFrame_, AxisStatusReplyLength), state));
}
