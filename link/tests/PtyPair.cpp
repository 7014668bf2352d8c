/*
 * Sets up a pseudo-terminal pair inside a new temporary directory and makes that directory the
 * program directory, so COM<n> symlinks placed there lead the serial component to the pair's
 * slave, while the test talks through the non-blocking master. Write keeps going until every byte
 * is out, and Read gathers bytes for at most kBound. PumpUntil and PumpFor drive the window
 * thread's event loop. SerialFixture ties these together: its constructor marks the window thread,
 * links port kPort and points the component at it, and its destructor destroys the component
 * before processing pending hand-overs.
 */
#include "PtyPair.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include "EventLoop.h"
#include "Files.h"
#include "WindowThread.h"

namespace {
using Clock = std::chrono::steady_clock;
// One 5 s bound shared by Read, PumpUntil and WaitForRxWaiting.
constexpr auto kBound = std::chrono::seconds(5);
}  // namespace

PtyPair::PtyPair() {
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
    // literal.
    char pattern[] = "/tmp/serial-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = std::string(pattern) + "/";
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Reset to "" in the destructor before the directory is removed.
    SetProgramDirectoryForTesting(directory_);
}

PtyPair::~PtyPair() {
    SetProgramDirectoryForTesting("");
    CloseMaster();
    if (slave_ >= 0) ::close(slave_);
    std::filesystem::remove_all(directory_);
}

void PtyPair::LinkPort(int port) const {
    // Port 3 gives the link directory_ + "COM3", pointing at the slave's device path.
    // create_symlink throws if that name already exists.
    std::filesystem::create_symlink(::ttyname(slave_), directory_ + "COM" + std::to_string(port));
}

void PtyPair::CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void PtyPair::Write(const std::string& bytes) const {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
        // The master is non-blocking, so a full buffer gives -1 (EAGAIN) instead of blocking. The
        // loop then waits up to 100 ms for room and tries again, with no overall deadline.
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else {
            pollfd room{master_, POLLOUT, 0};
            ::poll(&room, 1, 100);
        }
    }
}

std::string PtyPair::Read(size_t count) const {
    std::string received;
    auto deadline = Clock::now() + kBound;
    while (received.size() < count && Clock::now() < deadline) {
        pollfd input{master_, POLLIN, 0};
        if (::poll(&input, 1, 100) <= 0) continue;
        char buffer[4096];
        // Never asks for more than is still missing, so bytes past `count` stay in the terminal
        // for the next Read.
        ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - received.size()));
        if (n > 0) received.append(buffer, static_cast<size_t>(n));
    }
    return received;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = Clock::now() + kBound;
    // done() is checked before any waiting, so a condition that already holds returns true without
    // pumping.
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        WaitForEvents(10);
    }
    return true;
}

void PumpFor(int ms) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) WaitForEvents(5);
}

SerialFixture::SerialFixture() {
    MarkWindowThread();
    pty.LinkPort(kPort);
    serial->SetPort(kPort);
}

SerialFixture::~SerialFixture() {
    // Destroys the component explicitly, so the hand-overs processed next run after it is gone and
    // while the pty still exists.
    serial.reset();
    ProcessPendingHandOvers();
}

void SerialFixture::Open() {
    serial->SetActive(true);
    ASSERT_TRUE(serial->GetActive());
}

std::vector<std::string> SerialFixture::DialogTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    return texts;
}

bool SerialFixture::WaitForRxWaiting(int count) {
    auto deadline = Clock::now() + kBound;
    while (serial->GetRxWaiting() < count) {
        if (Clock::now() >= deadline) return false;
        serial->WaitForInput(10);
        WaitForEvents(1);
    }
    // True only for an exact match: if 5 bytes arrive while 3 are awaited, the loop ends and this
    // gives false.
    return serial->GetRxWaiting() == count;
}
