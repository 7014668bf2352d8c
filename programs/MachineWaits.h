#pragma once
// Waiting and time: the one wait for a move, the probing wait, timed waits
// on the event loop, the machine cycle and the counters a waiting sequence
// watches. Every wait runs the window's handlers nested, a Reset among them.
#include <cstdint>

#include "MoveWait.h"

class MachineWaits {
public:
    virtual ~MachineWaits() = default;

    // The one wait for a move (MoveWait.h): machine cycles until the move
    // ends or a Reset, a HOLD, a lost link or a time bound ends it.
    virtual MoveWaitEnd AwaitMoveEnd(const MoveWait& wait) = 0;
    // The probing wait: runs the machine cycle until the probe input comes
    // on or the move under way ends (a Reset ends it too), then stops the
    // axes where they stand and latches the touch point there. Touched,
    // MoveEnded (no touch) or Reset.
    virtual MoveWaitEnd WaitForProbeTouch() = 0;
    // Waits on the event loop; every handler runs meanwhile, a Reset too.
    virtual void Delay(double ms) = 0;
    // Pending window messages, once, without waiting: any handler may run,
    // a Reset too. Inside the update timer's own machine cycle the console
    // processes only those known to wait and leaves the rest to the loop that
    // runs that cycle, which processes them as soon as the cycle ends.
    virtual void ProcessMessages() = 0;

    virtual bool PortOpen() const = 0;
    // One machine cycle, for a step that must reach the controller at once.
    virtual void RunMachineCycle() = 0;
    virtual bool UpdateTimerEnabled() const = 0;
    virtual void EnableUpdateTimer(bool enabled) = 0;
    // A machine cycle is on the stack: a handler runs nested inside it.
    virtual bool MachineCycleUnderWay() const = 0;

    // Counts every Reset: a sequence that waits notes it and abandons its
    // remaining steps when it changed meanwhile (MachineResetWatch).
    virtual uint64_t ResetCount() const = 0;
    // Counts every hold of the axes (a HOLD, a soft-limit stop).
    virtual uint64_t HoldCount() const = 0;
    // The console's Reset is under way (its waits run handlers nested).
    virtual bool ResetRunning() const = 0;
    // The local date and time in days from 30 December 1899.
    virtual double LocalDateTimeDays() const = 0;

    // The counters as a sequence begins, for its waits (MoveWait::since).
    SequenceStart NoteSequenceStart() const { return {ResetCount(), HoldCount()}; }
};

// Notes the machine's reset counter; ResetSince tells whether a Reset ran since.
class MachineResetWatch {
public:
    explicit MachineResetWatch(const MachineWaits& machine) : machine_(machine), noted_(machine.ResetCount()) {}
    bool ResetSince() const { return machine_.ResetCount() != noted_; }

private:
    const MachineWaits& machine_;
    uint64_t noted_;
};
