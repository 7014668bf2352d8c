// The reply reader on a real pseudo-terminal, against a controller end that
// answers each frame as the input scripts it: whole, in parts with pauses,
// late (after the reply wait), short, with a wrong checksum, or not at all.
// Whatever comes, an answer the link takes as good must be one of the valid
// answers the controller gave: never bytes of two answers put together, nor
// bytes of a broken one. Each call must end within its time bounds
// (libFuzzer's time-out catches a wait that does not).
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Communication.h"
#include "Files.h"
#include "Frames.h"
#include "Serial4.h"
#include "WindowThread.h"

namespace {

constexpr int kReplyWaitMs = 40;
constexpr int kLateMs = kReplyWaitMs + kReplyWaitMs / 4;
constexpr std::size_t kMaxSteps = 6;

struct ScriptedReply {
    std::vector<std::string> parts;
    int delayMs = 0;
    int pauseMs = 0;
};

// The controller end: answers every frame it reads with the next scripted
// reply (nothing when none is left).
class ControllerEnd {
public:
    ControllerEnd() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) std::abort();
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ControllerEnd() {
        stop_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
    }

    std::string SlavePath() const { return ::ttyname(slave_); }

    void Script(std::deque<ScriptedReply> replies) {
        std::lock_guard lock(mutex_);
        replies_ = std::move(replies);
        input_.clear();
    }
    // Waits until every scripted reply has been written.
    void AwaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return replies_.empty() && !answering_; });
    }

private:
    static std::size_t FrameLength(char lead) {
        switch (static_cast<unsigned char>(lead)) {
            case 0x66: return 4;
            case 0x67: return 6;
            case 0x70: return AxisStatusFrameLength;
            default: return 3;
        }
    }

    void Serve() {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            input_.append(buffer, static_cast<std::size_t>(n));
            while (!input_.empty() && input_.size() >= FrameLength(input_[0])) {
                input_.erase(0, FrameLength(input_[0]));
                Respond();
            }
        }
    }

    void Respond() {
        ScriptedReply reply;
        {
            std::lock_guard lock(mutex_);
            if (replies_.empty()) return;
            reply = std::move(replies_.front());
            replies_.pop_front();
            answering_ = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        for (std::size_t i = 0; i < reply.parts.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
            WriteAll(reply.parts[i]);
        }
        {
            std::lock_guard lock(mutex_);
            answering_ = false;
        }
        idle_.notify_all();
    }

    void WriteAll(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string input_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<ScriptedReply> replies_;
    bool answering_ = false;
    std::thread thread_;
};

// The input, read a byte at a time; zeros once it is used up.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Bytes(std::size_t count) {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(Byte());
        return bytes;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

enum class FrameKind { Status, DataLong, PortByte, Command };

// A valid answer of `length` bytes: a checksum byte over the rest where the
// answer has one, the rest from the input.
std::string ValidAnswer(FrameKind kind, Input& in) {
    switch (kind) {
        case FrameKind::Status: {
            std::string body = in.Bytes(AxisStatusReplyLength - 1);
            return static_cast<char>(Checksum8(" " + body, 1, AxisStatusReplyLength - 1)) + body;
        }
        case FrameKind::DataLong: {
            std::string body = in.Bytes(ReadDataLongReplyLength - 1);
            return static_cast<char>(Checksum8(" " + body, 1, ReadDataLongReplyLength - 1)) + body;
        }
        case FrameKind::PortByte: return in.Bytes(PortByteReplyLength);
        case FrameKind::Command: return in.Bytes(1 + in.Byte() % 3);
    }
    return {};
}

struct Step {
    FrameKind kind;
    ScriptedReply reply;
    std::string validAnswer;  // "" when this step's answer is not a valid one
};

// How the answer comes: whole, in parts, late, short, broken or not at all.
Step ScriptStep(Input& in) {
    Step step{static_cast<FrameKind>(in.Byte() % 4), {}, {}};
    const uint8_t shape = in.Byte();
    std::string answer = ValidAnswer(step.kind, in);
    ScriptedReply& reply = step.reply;
    reply.delayMs = in.Byte() % 4;
    reply.pauseMs = in.Byte() % 8;
    switch (shape % 6) {
        case 0: break;  // whole, on time
        case 1: reply.delayMs = kLateMs; break;
        case 2: answer.resize(in.Byte() % answer.size()); break;  // short
        case 3:                                                     // wrong checksum
            if (step.kind == FrameKind::Status || step.kind == FrameKind::DataLong) answer[0] = static_cast<char>(answer[0] + 1);
            break;
        case 4: answer.clear(); break;  // silent
        case 5: break;                  // in parts, below
    }
    const bool valid = (shape % 6 == 0 || shape % 6 == 1 || shape % 6 == 5);
    if (valid) step.validAnswer = answer;
    // Up to three parts at cut points from the input.
    std::size_t cut1 = answer.empty() ? 0 : in.Byte() % (answer.size() + 1);
    std::size_t cut2 = answer.empty() ? 0 : in.Byte() % (answer.size() + 1);
    if (cut1 > cut2) std::swap(cut1, cut2);
    if (shape % 6 != 5) cut1 = cut2 = answer.size();
    for (const std::string& part : {answer.substr(0, cut1), answer.substr(cut1, cut2 - cut1), answer.substr(cut2)}) {
        if (!part.empty()) reply.parts.push_back(part);
    }
    return step;
}

struct Link {
    Link() {
        MarkWindowThread();
        char pattern[] = "/tmp/reply-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        directory = std::string(pattern) + "/";
        std::filesystem::create_symlink(controller.SlavePath(), directory + "COM1");
        SetProgramDirectoryForTesting(directory);
        serial.SetNotifyErrors(neNone);
        serial.SetPort(1);
        serial.SetBaudrate(115200);
        serial.SetActive(true);
        if (!serial.GetActive()) std::abort();
    }
    ~Link() { std::filesystem::remove_all(directory); }

    ControllerEnd controller;
    std::string directory;
    TSerial serial;
};

// The console's fields that a status answer fills, with fixed values for
// what goes into the frame.
struct StatusFields {
    int32_t speed[4] = {}, target[4] = {}, position[4] = {}, offset[4] = {}, machine[4] = {};
    int32_t dir[4] = {1, 1, 1, 1}, backlash[4] = {};
    bool plus[4] = {};
    uint8_t status[4] = {};
    bool runningSpeeds = false;
    uint8_t outputs = 0;
    int32_t inputA = 0, inputB = 0, inputC = 0;

    AxisExchangeState State() {
        auto axis = [this](int n) {
            return ExchangeAxis{speed[n], target[n], position[n], offset[n], machine[n],
                                dir[n],   backlash[n], plus[n],   status[n]};
        };
        return {{axis(0), axis(1), axis(2), axis(3)}, runningSpeeds, outputs, inputA, inputB, inputC};
    }
    // What the answer stored, as text.
    std::string Stored() const {
        std::string text;
        for (int n = 0; n < 4; ++n)
            text += std::to_string(position[n]) + " " + std::to_string(machine[n]) + " " + std::to_string(status[n]) + " ";
        return text + std::to_string(inputA) + " " + std::to_string(inputB) + " " + std::to_string(inputC);
    }
};

std::string StoredBy(const std::string& answer) {
    StatusFields fields;
    AxisExchangeState state = fields.State();
    if (!ApplyAxisStatusReply(answer, state)) std::abort();
    return fields.Stored();
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Link link;
    Input in(data, size);
    std::vector<Step> steps;
    while (!in.Empty() && steps.size() < kMaxSteps) steps.push_back(ScriptStep(in));
    std::deque<ScriptedReply> replies;
    for (const Step& step : steps) replies.push_back(step.reply);
    link.controller.Script(std::move(replies));

    TControllerLink controller(&link.serial);
    controller.SetReplyWaitMs(kReplyWaitMs);
    std::vector<std::string> givenStatus, givenDataLong;
    for (const Step& step : steps) {
        if (step.kind == FrameKind::Status && !step.validAnswer.empty()) givenStatus.push_back(StoredBy(step.validAnswer));
        if (step.kind == FrameKind::DataLong && !step.validAnswer.empty())
            givenDataLong.push_back(std::to_string(*DecodeReadDataLongReply(step.validAnswer)));
        switch (step.kind) {
            case FrameKind::Status: {
                StatusFields fields;
                AxisExchangeState state = fields.State();
                if (controller.ExchangeAxisStatus(MachineCycleSubcommand, state)) {
                    bool given = false;
                    for (const std::string& g : givenStatus) given = given || g == fields.Stored();
                    if (!given) Fail("a status answer the controller never gave was taken", fields.Stored());
                }
                break;
            }
            case FrameKind::DataLong: {
                const ReadResult<int32_t> read = controller.ReadDataLong(0, 0x0A);
                if (read.Ok) {
                    bool given = false;
                    for (const std::string& g : givenDataLong) given = given || g == std::to_string(read.Value);
                    if (!given) Fail("a 32-bit value the controller never gave was taken", std::to_string(read.Value));
                } else if (read.Value != FailedReadDataLongValue) {
                    Fail("a failed 32-bit read did not carry its fallback value", std::to_string(read.Value));
                }
                break;
            }
            case FrameKind::PortByte: controller.ReadPortByte(0); break;
            case FrameKind::Command: controller.SendCommand(0, 0x01); break;
        }
    }
    // Nothing of this input reaches the next one.
    link.controller.AwaitIdle();
    std::string stale;
    while (link.serial.WaitForInput(1) && link.serial.ReadString(stale) > 0) {
    }
    return 0;
}
