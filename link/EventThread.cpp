/*
 * Runs one thread per serial port that sleeps in poll on the port and on an eventfd used as a
 * wake-up, then turns what it finds into line events and runs each event's handler on the window
 * thread through HandOver. Execute waits under stateMutex_ until a session is open, copies its fd
 * and generation, and runs one round at a time. Each round checks the generation against the
 * port's current one, under ioMutex_ or through Current, so events from an earlier opening are
 * dropped. Modem lines, the output queue and the input count are sampled, not signalled, so the
 * poll timeout sets how often they are checked.
 */
#include "EventThread.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Serial4.h"
#include "WindowThread.h"

namespace {
// Sampling periods used by PollTimeoutMs; the shortest one that applies sets the poll timeout.
constexpr int kModemSampleMs = 50;
constexpr int kUnreadInputSampleMs = 20;
constexpr int kTxDrainSampleMs = 10;
}  // namespace

// The eventfd is non-blocking, so Wake and DrainWake never stall this thread or the caller.
TEventThread::TEventThread(TSerial& serial)
    : serial_(serial), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { Execute(); });
}

// stop_ and abandon_ are set under stateMutex_, so Execute, which tests stop_ under the same lock,
// cannot miss them; the notify then ends its wait for a session, and Wake ends a poll.
TEventThread::~TEventThread() {
    {
        std::lock_guard lock(serial_.stateMutex_);
        stop_ = true;
        abandon_ = true;
    }
    serial_.stateChanged_.notify_all();
    Wake();
    AbandonHandOvers();
    thread_.join();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

// Ends the current round without stopping the thread; Resume clears abandon_ when the port opens
// again.
void TEventThread::AbandonRound() {
    abandon_ = true;
    Wake();
    AbandonHandOvers();
}

void TEventThread::NoteWrite() {
    txPending_ = true;
    Wake();
}

void TEventThread::ListenersChanged() { Wake(); }

bool TEventThread::InputListened() const {
    return serial_.OnRxData.Assigned() || serial_.OnMessage.Assigned();
}

void TEventThread::Wake() {
    uint64_t one = 1;
    // A full counter already wakes the thread: a failed write changes nothing.
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

// Reading the eventfd resets its counter to zero, so any number of Wake calls is drained by one
// read.
void TEventThread::DrainWake() {
    uint64_t count;
    [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
}

void TEventThread::Execute() {
    for (;;) {
        int fd;
        uint64_t generation;
        {
            std::unique_lock lock(serial_.stateMutex_);
            // inWait_ still set means a round just ended; clearing it and notifying tells waiters
            // on stateChanged_ that this thread is no longer inside a round.
            if (serial_.inWait_) {
                serial_.inWait_ = false;
                serial_.stateChanged_.notify_all();
            }
            serial_.stateChanged_.wait(lock, [&] { return stop_ || serial_.sessionOpen_; });
            if (stop_) return;
            serial_.inWait_ = true;
            fd = serial_.sessionFd_;
            generation = serial_.generation_;
        }
        // The first round after a port opens starts a session: per-opening state is reset once,
        // not each round.
        if (generation != sessionGeneration_) StartSession(generation);
        RunRound(fd, generation);
    }
}

void TEventThread::StartSession(uint64_t generation) {
    sessionGeneration_ = generation;
    lastRxCount_ = 0;
    lineLost_ = false;
    modemLinesAvailable_ = false;
    // Lines already up at opening are the starting point, not a change.
    std::lock_guard lock(serial_.ioMutex_);
    // The generation is checked again under ioMutex_, because the port may have closed or reopened
    // since it was copied.
    if (serial_.device_.IsOpen() && serial_.generation_ == generation)
        serial_.device_.ReadModemInputs(lastInputs_, modemLinesAvailable_);
}

bool TEventThread::Current(uint64_t generation) const {
    return !stop_ && !abandon_ && serial_.generation_ == generation;
}

void TEventThread::RunRound(int fd, uint64_t generation) {
    LineEvents events = WaitForLineEvents(fd, generation);
    // abandon_ or a newer generation means the port closed or reopened during the poll.
    if (!Current(generation)) return;  // closing: events are dropped
    // Delivered in this order: error, CTS, DSR, RLSD, output empty, input.
    if (events.error != 0) SyncCheckLastError(generation, events.error);
    if (events.cts) SyncSignalChange(generation, msCTS, lastInputs_.cts);
    if (events.dsr) SyncSignalChange(generation, msDSR, lastInputs_.dsr);
    if (events.rlsd) SyncSignalChange(generation, msRLSD, lastInputs_.rlsd);
    if (events.txEmpty) SyncTxEmpty(generation);
    if (events.received) DeliverReceived(generation);
}

int TEventThread::PollTimeoutMs(bool listening, bool watchInput) const {
    // Once the line is lost nothing is sampled, so the thread sleeps until a wake-up.
    if (lineLost_) return -1;
    int timeout = -1;
    // Keeps the smallest period: with modem lines and a pending write, min(50, 10) gives 10 ms.
    auto sampleEvery = [&](int ms) { timeout = timeout < 0 ? ms : std::min(timeout, ms); };
    if (modemLinesAvailable_) sampleEvery(kModemSampleMs);
    if (listening && !watchInput) sampleEvery(kUnreadInputSampleMs);
    if (txPending_) sampleEvery(kTxDrainSampleMs);
    return timeout;
}

TEventThread::LineEvents TEventThread::WaitForLineEvents(int fd, uint64_t generation) {
    LineEvents events;
    // While unread input waits, poll would report it at once every time:
    // then only the wake-up is watched and the input count sampled. Without
    // a handler for input the line is watched only for a hang-up.
    const bool listening = InputListened();
    // lastRxCount_ above 0 means unread input waits; poll would return at once on it, so the fd is
    // then polled with no events and only hang-ups and errors come back.
    const bool watchInput = listening && lastRxCount_ == 0;
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd, static_cast<short>(watchInput ? POLLIN : 0), 0}};
    // A lost line is left out of poll, so its hang-up is not reported on every round.
    nfds_t count = lineLost_ ? 1 : 2;
    int ready = ::poll(fds, count, PollTimeoutMs(listening, watchInput));
    if (ready < 0) {
        if (errno != EINTR) {
            events.error = errno;
            lineLost_ = true;  // report once, then wait for the close
        }
        return events;
    }
    if (fds[0].revents & POLLIN) DrainWake();
    // POLLHUP, POLLERR and POLLNVAL come back even when no events were asked for on the fd.
    if (count == 2 && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        events.error = EIO;  // the device went away: reported once
        lineLost_ = true;
        return events;
    }
    if (!lineLost_) SampleLines(generation, listening, events);
    return events;
}

void TEventThread::SampleLines(uint64_t generation, bool listening, LineEvents& events) {
    std::lock_guard lock(serial_.ioMutex_);
    SerialDevice& device = serial_.device_;
    if (!device.IsOpen() || serial_.generation_ != generation) return;
    if (modemLinesAvailable_) {
        ModemInputs now;
        bool available = false;
        // A failed read, or one without modem lines, leaves lastInputs_ as it was and reports no
        // change.
        if (device.ReadModemInputs(now, available) == 0 && available) {
            events.cts = now.cts != lastInputs_.cts;
            events.dsr = now.dsr != lastInputs_.dsr;
            events.rlsd = now.rlsd != lastInputs_.rlsd;
            lastInputs_ = now;
        }
    }
    int waiting = 0;
    // txEmpty fires once per write: txPending_ is cleared here and set again only by NoteWrite.
    if (txPending_ && device.OutputWaiting(waiting) == 0 && waiting == 0) {
        txPending_ = false;
        events.txEmpty = true;
    }
    if (!listening) {
        lastRxCount_ = 0;  // what waits when a handler comes is news to it
    } else if (device.InputWaiting(waiting) == 0) {
        // Input is news only when the count grew: from 3 to 5 bytes it fires, and at 5 again it
        // does not.
        events.received = waiting > lastRxCount_;
        lastRxCount_ = waiting;
    }
}

void TEventThread::DeliverReceived(uint64_t generation) {
    bool readMessages = false;
    MessageFraming framing;
    bool delivered = HandOver(generation, [&] {
        TSerial& s = serial_;
        // The mode and framing are read inside the hand-over, on the window thread.
        if (s.rxEventMode_ == rxNormal) {
            if (s.OnRxData) s.OnRxData(s);  // the handler reads the data itself
        } else if (s.OnMessage) {
            readMessages = true;
            framing = {s.messageStartChar_, s.messageEndChar_, s.messageAppendCount_};
        }
    });
    if (!delivered) return;
    if (readMessages) ReadMessages(generation, framing);
    // The count is sampled again after delivery, so bytes left unread by the handler are not
    // reported again until more arrive.
    std::lock_guard lock(serial_.ioMutex_);
    if (serial_.device_.IsOpen() && serial_.generation_ == generation) {
        int waiting = 0;
        if (serial_.device_.InputWaiting(waiting) == 0) lastRxCount_ = waiting;
    }
}

void TEventThread::ReadMessages(uint64_t generation, const MessageFraming& framing) {
    while (Current(generation)) {
        uint8_t byte = 0;
        size_t got = 0;
        int error;
        {
            std::lock_guard lock(serial_.ioMutex_);
            if (!serial_.device_.IsOpen() || serial_.generation_ != generation) return;
            // One byte per lock, so ioMutex_ is free between bytes and a close can stop the loop
            // at the next Current check.
            error = serial_.device_.Read(&byte, 1, got);
        }
        if (error != 0) {
            SyncCheckLastError(generation, error);
            return;
        }
        if (got == 0) return;
        // Feed returns true when a byte completes a message; the message is copied before the
        // hand-over.
        if (machine_.Feed(static_cast<char>(byte), framing)) {
            std::string message = machine_.Message();
            HandOver(generation, [&] {
                if (serial_.OnMessage) serial_.OnMessage(serial_, message);
            });
        }
    }
}

bool TEventThread::HandOver(uint64_t generation, const std::function<void()>& deliver) {
    if (!Current(generation)) return false;  // no hand-over starts after stop or close
    return SynchronizeWithWindowThread(
        [&] {
            handOverRunning_ = true;
            // handOverRunning_ is cleared before an exception is rethrown, so HandOverRunning
            // never stays true after a failed handler.
            try {
                deliver();
            } catch (...) {
                handOverRunning_ = false;
                throw;
            }
            handOverRunning_ = false;
        },
        abandon_);
}

void TEventThread::SyncCheckLastError(uint64_t generation, int code) {
    HandOver(generation, [&] { serial_.CheckLastError(code); });
}

void TEventThread::SyncSignalChange(uint64_t generation, int signal, bool state) {
    HandOver(generation, [&] {
        if (serial_.OnSignalChange)
            serial_.OnSignalChange(serial_, static_cast<eModemInSignal>(signal), state);
    });
}

void TEventThread::SyncTxEmpty(uint64_t generation) {
    HandOver(generation, [&] {
        if (serial_.OnTxEmpty) serial_.OnTxEmpty(serial_);
    });
}
