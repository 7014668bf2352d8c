#pragma once
// The controller end of a real pseudo-terminal for link tests: a thread reads
// the console's frames from the master side, records them, and answers each
// with the next scripted reply (possibly in parts, possibly nothing).
#include <pty.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class PtyController {
public:
    // One answer: its parts are written with a pause between them, the
    // first after DelayMs (meanwhile later frames wait unread). No parts:
    // the controller stays silent for that frame.
    struct Reply {
        std::vector<std::string> Parts;
        int PauseMs = 0;
        int DelayMs = 0;
    };

    PtyController() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        slavePath_ = name;
        // Raw on both sides from the start; the port sets raw mode again.
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
        thread_ = std::thread([this] { Serve(); });
    }
    ~PtyController() {
        stop_ = true;
        thread_.join();
        ::close(master_);
        ::close(slave_);
    }
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    const std::string& SlavePath() const { return slavePath_; }

    void Answer(Reply reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
    }
    void AnswerWith(const std::string& answer) { Answer(Reply{{answer}, 0}); }
    void StaySilent() { Answer(Reply{}); }

    // Bytes that reach the console's input without any frame.
    void WriteUnasked(const std::string& bytes) { WriteAll(bytes); }

    std::vector<std::string> Frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    // Waits (bounded) until `count` frames came; true when they did.
    bool WaitForFrames(std::size_t count, int timeoutMs = 2000) {
        std::unique_lock lock(mutex_);
        return frameSeen_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return frames_.size() >= count; });
    }

private:
    // The frame length from its lead byte; the status frame is 44 bytes.
    static std::size_t FrameLength(char lead) {
        switch (static_cast<unsigned char>(lead)) {
            case 0x66: return 4;
            case 0x67: return 6;
            case 0x70: return 44;
            default: return 3;  // e, n, 0x01, 0x03
        }
    }

    void Serve() {
        std::string input;
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            input.append(buffer, static_cast<std::size_t>(n));
            while (!input.empty() && input.size() >= FrameLength(input[0])) {
                const std::size_t length = FrameLength(input[0]);
                Respond(input.substr(0, length));
                input.erase(0, length);
            }
        }
    }

    void Respond(const std::string& frame) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            frames_.push_back(frame);
            if (!replies_.empty()) {
                reply = std::move(replies_.front());
                replies_.pop_front();
            }
        }
        frameSeen_.notify_all();
        if (!reply.Parts.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
        for (std::size_t i = 0; i < reply.Parts.size(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.PauseMs));
            WriteAll(reply.Parts[i]);
        }
    }

    void WriteAll(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) throw std::runtime_error("write to the pseudo-terminal failed");
            done += static_cast<std::size_t>(n);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable frameSeen_;
    std::deque<Reply> replies_;
    std::vector<std::string> frames_;
    std::thread thread_;
};
