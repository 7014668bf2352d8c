/*
 * Runs one move wait until it ends. MoveWaitRun notes the reset and hold counters and the start
 * time when it is built. It then loops, either driving machine cycles itself or leaving them to
 * the update timer. After each pass it checks for every reason the wait can end.
 */
#include "ConsoleMoveWait.h"

#include "ControlUnit.h"
#include "EventLoop.h"
#include "MonotonicClock.h"

namespace {

// The rest on the event loop between two looks where the update timer runs
// the cycles, and after a cycle run without a port (which returns at once).
constexpr int kRestMs = 5;

class MoveWaitRun {
public:
    // Without a caller's SequenceStart the counters are taken now, so only a Reset or hold that
    // arrives during this wait can end it.
    MoveWaitRun(TControl_Unit& console, const MoveWait& wait)
        : c_(console),
          w_(wait),
          since_(wait.since.value_or(SequenceStart{console.Run.ResetCount(), console.Run.HoldCount()})),
          start_(MonotonicNow()) {}

    MoveWaitEnd Run() {
        for (;;) {
            // The first look comes before any cycle, so a wait whose end has already come returns
            // without running one.
            if (const std::optional<MoveWaitEnd> end = Look()) return *end;
            if (w_.cycles == MoveWaitCycles::ByUpdateTimer) {
                WaitForEvents(kRestMs);
                LookForTouch();
                continue;
            }
            c_.MachineCycle();
            LookForTouch();
            // With the port closed a cycle returns at once, and the rest keeps the loop from
            // spinning. With the port open, messages are handled only when the wait asks for it.
            if (!c_.PortOpen()) WaitForEvents(kRestMs);
            else if (w_.messagesAfterEachCycle) ProcessMessages();
        }
    }

private:
    // `ended` first, every time: a caller's look may handle messages.
    std::optional<MoveWaitEnd> Look() const {
        const bool ended = w_.ended();
        // The checks rank the ends: Reset, then hold, lost link, abandonment, touch, move end and
        // timeout. A move that ends in the same pass as a Reset therefore reports Reset.
        if (c_.Run.ResetCount() != since_.resets) return MoveWaitEnd::Reset;
        if (HoldCame()) return MoveWaitEnd::Hold;
        if (w_.closedPort == ClosedPort::EndsTheWait && !c_.PortOpen()) return MoveWaitEnd::LinkLost;
        if (w_.abandoned && w_.abandoned()) return MoveWaitEnd::Abandoned;
        if (touched_) return MoveWaitEnd::Touched;
        if (ended) return MoveWaitEnd::MoveEnded;
        // A wait without boundMs never times out.
        if (w_.boundMs && MsSince(start_) >= *w_.boundMs) return MoveWaitEnd::TimedOut;
        return std::nullopt;
    }

    bool HoldCame() const {
        switch (w_.hold) {
            case HoldEnds::Never: return false;
            case HoldEnds::WhenHeld: return c_.Run.HoldCount() != since_.holds;
            // WhenAsked also ends on a HOLD that is only requested, before any hold job has
            // counted it.
            case HoldEnds::WhenAsked: return c_.Run.HoldCount() != since_.holds || c_.Run.HoldAsked();
        }
        return false;
    }

    void LookForTouch() {
        // Latches the touch: once it is seen, every later look reports Touched even if the check
        // has turned false.
        if (w_.touched && w_.touched()) touched_ = true;
    }

    TControl_Unit& c_;
    const MoveWait& w_;
    const SequenceStart since_;
    const MonotonicTime start_;
    bool touched_ = false;
};

}  // namespace

MoveWaitEnd AwaitMoveEnd(TControl_Unit& console, const MoveWait& wait) { return MoveWaitRun(console, wait).Run(); }
