#pragma once
// The console's side of the controller link: every frame is written in one
// write and its answer read before the sender returns, so at most one frame
// waits for an answer. Runs on the caller's thread (the window thread); holds
// no lock, so frames must never be sent from two threads at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "AxisStatusExchange.h"

class TSerial;

// A value read from the controller, and whether it really came from it. A
// failed read carries the documented fallback value, never to be used as good.
template <typename T>
struct ReadResult {
    T Value;
    bool Ok;
};

constexpr int32_t FailedReadDataLongValue = 1234;
constexpr uint8_t FailedReadPortByteValue = 0;

// The texts the console shows on a link error.
inline constexpr const char NoAnswerComStatusCaption[] = "USB com error";
inline constexpr const char NoAnswerStatusLineText[] = "USB comunication error";

// How long the reader waits for one frame's answer. Long enough that a
// loaded desktop's scheduling delay, or a USB adapter's latency timer, is
// not a link error; an answer that takes longer is a lost answer.
constexpr int DefaultReplyWaitMs = 200;
// For ReceiveReply: the answer's length is not known, take the first read.
constexpr std::size_t AnyReplyLength = 0;

class TControllerLink {
public:
    // `serial` null: the port has not been created yet.
    explicit TControllerLink(TSerial* serial = nullptr) : serial_(serial) {}

    void SetSerial(TSerial* serial) { serial_ = serial; }
    TSerial* GetSerial() const { return serial_; }
    void SetReplyWaitMs(int ms) { replyWaitMs_ = ms < 0 ? 0 : ms; }
    int GetReplyWaitMs() const { return replyWaitMs_; }

    // A link error: fired once for every frame that got no complete, valid
    // answer within the reply wait (nothing, too few bytes, a wrong
    // checksum), also while the port is closed. The console shows
    // NoAnswerComStatusCaption in `ComStatus` and NoAnswerStatusLineText in
    // `Edit1`. Not fired before the port exists.
    std::function<void()> OnLinkError;

    // How long the controller has not answered: from the writing of the
    // first frame that got no complete, valid answer, 0 once one came.
    long long MsWithoutValidAnswer() const;
    // The last frame got a complete, valid answer.
    bool Answering() const { return !unansweredSince_.has_value(); }
    // The port was reopened: nothing is owed by the old line.
    void ForgetLateAnswer();

    // The senders carry on whatever the answer; each returns whether an
    // answer came (any byte: these answers are not examined), so that a
    // sequence can tell a silent controller.
    bool SendCommand(uint8_t port, uint8_t command);
    bool SendDataWord(uint8_t port, int32_t word);  // low 16 bits sent
    bool SendDataLong(uint8_t port, int32_t value);
    bool EnterDirectMode();
    bool LeaveDirectMode();

    // FailedReadDataLongValue / FailedReadPortByteValue with Ok false when the
    // answer was missing, short or (32-bit read) had a wrong checksum.
    ReadResult<int32_t> ReadDataLong(uint8_t port, uint8_t command);
    ReadResult<uint8_t> ReadPortByte(uint8_t port);

    // Builds and writes the status frame, stores a good answer. MovingPlus and
    // the speed substitution take effect either way. True when the answer was
    // stored: only then do the positions come from this exchange.
    bool ExchangeAxisStatus(uint8_t subcommand, AxisExchangeState& state);

    // The answer to the frame just written, possibly empty. With a known
    // length it keeps reading until that many bytes came; with AnyReplyLength
    // it takes what the first read gives. Either way it waits on the port at
    // most the reply wait, and returns at once while the port is closed.
    // It notes what of the answer is still owed for the next frame's sake,
    // but reports nothing: the sender decides whether the answer is valid.
    std::string ReceiveReply(std::size_t expectedLength);

private:
    // ReceiveReply into `answer` (emptied first, its buffer kept).
    void ReceiveReplyInto(std::string& answer, std::size_t expectedLength);
    using Clock = std::chrono::steady_clock;

    // Before every frame: an answer still owed by the frame before is given
    // its own reply wait to come, then everything waiting is dropped, so
    // that no earlier answer can be taken for this frame's.
    // The answer, valid until the next frame.
    const std::string& Transact(const std::string& frame, std::size_t expectedLength);
    // True when an answer is owed but the line is silent, so it was not
    // waited for: it may still come.
    bool AwaitLateAnswer();
    // Input comes within the reply wait after an answer: it and what follows
    // it are read and dropped.
    bool MoreInputFollows();
    void DropWaitingInput();
    void WriteFrame(const std::string& frame);
    // Every sender ends here: notes a valid answer or reports a link error.
    bool Judge(bool valid);
    bool PortOpen() const;

    TSerial* serial_;
    // Reused from frame to frame: a status exchange in every machine cycle
    // allocated both each time.
    std::string statusFrame_;
    std::string answer_;
    int replyWaitMs_ = DefaultReplyWaitMs;
    Clock::time_point frameWritten_{};
    // Bytes of the last frame's answer that had not come by its deadline.
    std::size_t lateBytes_ = 0;
    // A whole reply wait for a late answer brought nothing: the line is
    // silent, and further frames are not made to wait for owed answers.
    bool lineSilent_ = false;
    // When the first frame without a valid answer was written; unset while
    // the controller answers.
    std::optional<Clock::time_point> unansweredSince_;
};
