#pragma once
// The service: a second road by which the machine cycle runs while a part
// program runs, under a permission that the first activation grants once
// and every service pause withdraws for good.
//
// It has no thread of its own. The machine cycle talks to the serial port and
// to every control, so it must run on the window thread only. The service's
// round is therefore a timer tick on the window thread's event loop: while it
// holds the permission it takes one round per millisecond (running a cycle
// only while a program runs, as it always did), and once it finds the
// permission withdrawn it stops ticking, since nothing can grant it again.
// Nothing spins and nothing shares state across threads.
#include <functional>
#include <memory>

#include "Timer.h"

class TService {
public:
    struct Flags {
        bool& ServicePermitted;
        bool& ServiceAlive;
        bool& ServicePaused;
        std::function<bool()> ProgramRunning;
        // Counts service pauses: a round during which one began must not
        // grant itself the permission again, even though the pause is over
        // by the time the nested cycle returns.
        const unsigned& PauseCount;
    };

    // Starts at once, as the thread it replaces did.
    TService(Flags flags, std::function<void()> machineCycle);
    ~TService();
    TService(const TService&) = delete;
    TService& operator=(const TService&) = delete;

    // One round: take the permission, run a cycle when a program runs, and
    // grant the permission again unless a pause is pending.
    void Round();
    bool Ticking() const { return ticker_.Enabled(); }

private:
    Flags flags_;
    std::function<void()> machineCycle_;
    TTimer ticker_{"ServiceRound"};
};
