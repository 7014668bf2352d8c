#include "PtyEndpoint.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits.h>

#include "FrameSplitter.h"
#include "NumberText.h"

namespace sim {

namespace {

// One byte on a 115200-baud line with 8 data bits, no parity, 1 stop bit.
constexpr auto LineByteTime = std::chrono::microseconds(87);
// How often the serving thread looks at its stop flag and the clock.
constexpr int PollIntervalMs = 10;
// How long an answer may wait for room in the line's buffer before it is dropped.
constexpr int WriteRoomWaitMs = 100;

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Sleeps until an absolute time on the steady clock (CLOCK_MONOTONIC), so
// that time spent before the sleep is not added on top of it.
void SleepUntil(std::chrono::steady_clock::time_point until) {
    const auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    const timespec at{static_cast<time_t>(since_epoch / 1000000000), static_cast<long>(since_epoch % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

bool ReadLink(const std::string& path, std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return false;
    target.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

}  // namespace

PtyEndpoint::PtyEndpoint(ControllerModel& model, EndpointOptions options)
    : model_(model), options_(std::move(options)) {}

PtyEndpoint::~PtyEndpoint() { Stop(); }

std::string PtyEndpoint::LinkPath() const { return options_.dir + "/COM" + IntToStr(options_.port); }

bool PtyEndpoint::Start(std::string& error) {
    if (thread_.joinable()) return true;
    if (::openpty(&master_fd_, &terminal_fd_, nullptr, nullptr, nullptr) != 0) {
        error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    ::fcntl(master_fd_, F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal_fd_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_fd_, F_SETFL, ::fcntl(master_fd_, F_GETFL) | O_NONBLOCK);
    // Raw from the start: no echo, no line editing, no CR/LF translation of
    // the binary frames, even before the console sets its own modes.
    termios modes{};
    ::tcgetattr(terminal_fd_, &modes);
    ::cfmakeraw(&modes);
    ::cfsetspeed(&modes, B115200);
    ::tcsetattr(terminal_fd_, TCSANOW, &modes);
    const char* name = ::ttyname(terminal_fd_);
    terminal_path_ = name ? name : "";
    if (terminal_path_.empty() || !MakeLink(error)) {
        if (error.empty()) error = "no name for the pseudo-terminal";
        CloseFd(master_fd_);
        CloseFd(terminal_fd_);
        return false;
    }
    stopping_ = false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

bool PtyEndpoint::MakeLink(std::string& error) {
    // A new link beside the old one, renamed over it: the name is never missing.
    const std::string link = LinkPath();
    const std::string temporary = link + ".new";
    ::unlink(temporary.c_str());
    if (::symlink(terminal_path_.c_str(), temporary.c_str()) != 0 || ::rename(temporary.c_str(), link.c_str()) != 0) {
        error = "cannot create " + link + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void PtyEndpoint::Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (!terminal_path_.empty()) {
        std::string target;
        if (ReadLink(LinkPath(), target) && target == terminal_path_) ::unlink(LinkPath().c_str());
        terminal_path_.clear();
    }
    CloseFd(master_fd_);
    CloseFd(terminal_fd_);
}

bool PtyEndpoint::Restart(std::string& error) {
    Stop();
    return Start(error);
}

void PtyEndpoint::Serve() {
    // Answers are due at a given microsecond: the kernel's default timer
    // slack (50 µs) would make every paced answer late by up to that much.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    FrameSplitter splitter;
    char buffer[512];
    while (!stopping_) {
        pollfd watch{master_fd_, POLLIN, 0};
        const int ready = ::poll(&watch, 1, PollIntervalMs);
        const auto arrived = std::chrono::steady_clock::now();
        model_.CatchUpWithWallClock();
        if (ready <= 0) continue;
        if (!(watch.revents & POLLIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(PollIntervalMs));
            continue;
        }
        const ssize_t n = ::read(master_fd_, buffer, sizeof buffer);
        if (n <= 0) continue;
        // The first frame's time on the line starts when it arrived, not
        // once the model has answered it; a frame read together with an
        // earlier one starts when the earlier answer has gone out.
        auto line_free = arrived;
        for (const auto& item : splitter.Feed(std::string(buffer, static_cast<std::size_t>(n)))) {
            if (stopping_) return;
            if (!item.is_frame) {
                model_.LogSkippedByte(static_cast<uint8_t>(item.bytes[0]));
                continue;
            }
            line_free = WriteAnswer(model_.Respond(item.bytes), item.bytes.size(), line_free);
        }
    }
}

std::chrono::steady_clock::time_point PtyEndpoint::WriteAnswer(const Reply& reply, std::size_t frame_bytes,
                                                               std::chrono::steady_clock::time_point start) {
    if (!reply.answered || reply.answer.empty()) return start;
    auto wait = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::milliseconds(reply.delay_ms));
    if (options_.line_pacing) wait += LineByteTime * static_cast<int64_t>(frame_bytes + reply.answer.size());
    const auto until = start + wait;
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
        SleepUntil(std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(PollIntervalMs)));
    }
    if (stopping_) return start;
    // The whole answer in one write: the console takes the first chunk that
    // arrives as the answer.
    ssize_t written = ::write(master_fd_, reply.answer.data(), reply.answer.size());
    if (written < 0 && errno == EAGAIN) {
        pollfd room{master_fd_, POLLOUT, 0};
        if (::poll(&room, 1, WriteRoomWaitMs) > 0) written = ::write(master_fd_, reply.answer.data(), reply.answer.size());
    }
    (void)written;  // an answer nobody reads is lost, as on a real line
    return std::chrono::steady_clock::now();
}

}  // namespace sim
