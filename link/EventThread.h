#pragma once
// TEventThread: the line-event thread of one TSerial. It waits on the open
// port and hands each line event to the window thread, where the matching
// event of the component fires; it waits until each delivery is done.
//
// Linux gives no event for the modem inputs or an emptied output queue, so
// while a port has modem lines (not a pseudo-terminal) they are sampled every
// 50 ms, and after a write the output queue every 10 ms until it is empty
// (only while OnTxEmpty has a handler). Break and ring cannot be seen without
// a driver event: OnBreak and OnRing never fire. Received data is watched for
// only while OnRxData or OnMessage has a handler, and reported only when more
// has arrived since the last report (poll itself reports waiting data again
// and again).
//
// In message mode with OnMessage assigned the thread reads the bytes itself
// and assembles messages; in normal mode it never reads the port.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "MessageMachine.h"
#include "SerialDevice.h"

class TSerial;

class TEventThread {
public:
    explicit TEventThread(TSerial& serial);  // idles until the port opens
    ~TEventThread();                         // stops, releases a pending hand-over, joins
    TEventThread(const TEventThread&) = delete;
    TEventThread& operator=(const TEventThread&) = delete;

    // The port opened: events may be handed over again.
    void Resume() {
        txPending_ = false;
        abandon_ = false;
    }
    // The port is closing: end the round at once, drop pending events.
    void AbandonRound();
    // Output was written: report when the output queue has drained.
    void NoteWrite();
    // A handler for received data or messages was assigned or removed.
    void ListenersChanged();
    // True while the window thread runs one of this thread's hand-overs.
    bool HandOverRunning() const { return handOverRunning_; }

private:
    struct LineEvents {
        int error = 0;
        bool cts = false, dsr = false, rlsd = false;  // changed
        bool txEmpty = false;
        bool received = false;
    };

    void Execute();
    void StartSession(uint64_t generation);
    void RunRound(int fd, uint64_t generation);
    LineEvents WaitForLineEvents(int fd, uint64_t generation);
    bool InputListened() const;
    int PollTimeoutMs(bool listening, bool watchInput) const;
    void SampleLines(uint64_t generation, bool listening, LineEvents& events);
    void DeliverReceived(uint64_t generation);
    void ReadMessages(uint64_t generation, const MessageFraming& framing);
    void Wake();
    void DrainWake();

    // The round still belongs to an open port of this opening.
    bool Current(uint64_t generation) const;
    bool HandOver(uint64_t generation, const std::function<void()>& deliver);
    void SyncCheckLastError(uint64_t generation, int code);
    void SyncSignalChange(uint64_t generation, int signal, bool state);
    void SyncTxEmpty(uint64_t generation);

    TSerial& serial_;
    int wakeFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> abandon_{true};
    std::atomic<bool> handOverRunning_{false};
    std::atomic<bool> txPending_{false};

    // Per opening of the port, touched by this thread only.
    uint64_t sessionGeneration_ = 0;
    int lastRxCount_ = 0;
    bool lineLost_ = false;
    bool modemLinesAvailable_ = false;
    ModemInputs lastInputs_;

    MessageMachine machine_;  // survives closing and reopening
    std::thread thread_;      // last: starts when everything above exists
};
