/*
 * Builds the console's frames byte by byte, decodes the 45-byte status answer, and drives the
 * terminal side of the pseudo-terminal through a raw, non-blocking descriptor.
 * LineClient::Exchange is a Send followed by a single read, with Receive gathering only what
 * arrives in later chunks. TempDir and the link helpers give each test a scratch directory and let
 * it inspect the COM link without following it.
 */
#include "SimTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "WireBytes.h"

namespace simtest {

// Only the low 8 bits of each value are kept: -1 gives 0xFF and 0x1234 gives 0x34.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b & 0xFF));
    return s;
}

std::string CommandFrame(int port, int command) { return Bytes({0x65, port, command}); }
// High byte first: word 32 to port 1 gives 66 01 00 20.
std::string DataWordFrame(int port, int word) { return Bytes({0x66, port, (word >> 8) & 0xFF, word & 0xFF}); }
std::string DataLongFrame(int port, int32_t value) {
    std::string f = Bytes({0x67, port});
    sim::AppendInt32(f, value);
    return f;
}
std::string ReadLongFrame(int port, int command) { return Bytes({0x6E, port, command}); }
std::string ReadPortFrame(int port) { return Bytes({0x01, port, 0x0C}); }
std::string DirectModeFrame(bool on) { return Bytes({0x03, 0x00, on ? 1 : 0}); }

// 3 header bytes, then 10 bytes per axis (speed, target, two zeros) and one outputs byte: 3 + 40 +
// 1 = 44 bytes.
std::string StatusFrame(const std::array<AxisOrder, 4>& axes, int outputs) {
    std::string f = Bytes({0x70, 0x00, 0x00});
    for (const auto& axis : axes) {
        sim::AppendInt32(f, axis.speed);
        sim::AppendInt32(f, axis.target);
        f += Bytes({0, 0});
    }
    f.push_back(static_cast<char>(outputs));
    return f;
}

// Axis n takes its two int32 values at 2 + 10n and 6 + 10n and its status byte at 10 + 10n (axis
// 1: 12, 16, 20), and bytes 42 to 44 are the inputs. A short answer records a failure and returns
// zeros, so the test goes on.
StatusAnswer DecodeStatus(const std::string& answer) {
    StatusAnswer s;
    EXPECT_EQ(answer.size(), 45u);
    if (answer.size() < 45) return s;
    EXPECT_EQ(sim::ByteAt(answer, 0), sim::Sum8(answer, 1, 44)) << "status answer checksum";
    for (int n = 0; n < 4; ++n) {
        s.first[n] = sim::Int32At(answer, 2 + 10 * n);
        s.second[n] = sim::Int32At(answer, 6 + 10 * n);
        s.status[n] = sim::ByteAt(answer, 10 + 10 * n);
    }
    s.a = sim::ByteAt(answer, 42);
    s.b = sim::ByteAt(answer, 43);
    s.c = sim::ByteAt(answer, 44);
    return s;
}

LineClient::LineClient(const std::string& path) {
    // Non-blocking, so reads never wait: Receive and Exchange poll before each read.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    // Raw mode: no echo, line editing or CR translation, so bytes pass as written.
    termios modes{};
    ::tcgetattr(fd_, &modes);
    ::cfmakeraw(&modes);
    ::tcsetattr(fd_, TCSANOW, &modes);
}

LineClient::~LineClient() { Close(); }

void LineClient::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LineClient::Send(const std::string& frame) {
    // A failed ASSERT returns from Send only, not from the calling test.
    ASSERT_EQ(::write(fd_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
}

std::string LineClient::Receive(std::size_t expected, int timeout_ms) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // The loop stops once enough bytes have come or the time is up; a poll that times out or fails
    // only goes round again. A timeout of 0 returns an empty string at once.
    while (got.size() < expected) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd watch{fd_, POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

bool LineClient::AnythingWaiting(int timeout_ms) {
    pollfd watch{fd_, POLLIN, 0};
    return ::poll(&watch, 1, timeout_ms) > 0;
}

bool LineClient::HungUp(int timeout_ms) {
    // No events are requested: poll still reports POLLHUP, so this waits for a hang-up only.
    pollfd watch{fd_, 0, 0};
    return ::poll(&watch, 1, timeout_ms) > 0 && (watch.revents & POLLHUP) != 0;
}

std::string LineClient::Exchange(const std::string& frame, std::size_t expected) {
    Send(frame);
    pollfd watch{fd_, POLLIN, 0};
    // Nothing within 2000 ms gives an empty answer.
    if (::poll(&watch, 1, 2000) <= 0) return {};
    char buffer[256];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    std::string first = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    // A second chunk would mean the answer was split over several writes.
    if (first.size() < expected) first += "<split>" + Receive(expected - first.size(), 200);
    return first;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "simtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place; if it fails, path_ stays empty, which OnTheLine::SetUp
    // checks.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors go into the error_code, so the destructor never throws.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // lstat, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string LinkTarget(const std::string& path) {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so its returned length is used. A missing path or a file
    // that is not a link gives an empty string.
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace simtest
