#pragma once
// The console's side of the controller link: every frame is written in one
// write and its answer read before the sender returns, so at most one frame
// waits for an answer. Runs on the caller's thread (the window thread); holds
// no lock, so frames must never be sent from two threads at once.
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The texts the console shows when a frame got no answer at all.
inline constexpr const char NoAnswerComStatusCaption[] = "USB com error";
inline constexpr const char NoAnswerStatusLineText[] = "USB comunication error";

// How long the reader waits for one frame's answer. An answer that takes
// longer is a lost answer; a USB adapter's latency timer stays well inside.
constexpr int DefaultReplyWaitMs = 50;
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

    // Fired once for every frame that got no byte of answer, also while the
    // port is closed; the console shows NoAnswerComStatusCaption in
    // `ComStatus` and NoAnswerStatusLineText in `Edit1`. Not fired before the
    // port exists.
    std::function<void()> OnNoAnswer;

    // The senders carry on whatever the answer; each returns whether any
    // answer came, so that a sequence can tell a silent controller.
    bool SendCommand(uint8_t port, uint8_t command);
    bool SendDataWord(uint8_t port, int32_t word);  // low 16 bits sent
    bool SendDataLong(uint8_t port, int32_t value);
    // Empty the input first (stale answers go), then write the bracket frame.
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
    std::string ReceiveReply(std::size_t expectedLength);

private:
    std::string Transact(const std::string& frame, std::size_t expectedLength);
    void WriteFrame(const std::string& frame);
    void DropWaitingInput();
    bool PortOpen() const;

    TSerial* serial_;
    int replyWaitMs_ = DefaultReplyWaitMs;
};
