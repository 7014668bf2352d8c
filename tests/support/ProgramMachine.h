#pragma once
// A connected machine that runs part programs opened from their files, and
// the status exchanges of a run as the simulated controller took them.
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "SimulatedMachine.h"

// One status exchange: what the console sent and the positions it got back.
struct Exchange {
    int32_t speed[4];
    int32_t chipTarget[4];
    uint8_t outputs;
    int32_t chipPosition[4];  // second position of the answer
};

class ProgramMachine : public SimulatedMachine {
protected:
    // Axes of `pulses` steps per mm and the lines `everyAxis`, every work
    // offset and the fixture at 0 unless `general` says otherwise (the first
    // of two equal keys counts).
    TControl_Unit& StartConnected(const std::string& general = {}, const std::string& pulses = "1000",
                                  const std::string& everyAxis = {});
    // Opens `program` through the Open dialog, from a file of its own.
    void Open(TControl_Unit& c, const std::string& program);
    // Clears the frame log, presses RUN and waits for the run to end.
    bool RunToTheEnd(TControl_Unit& c);
    // The status exchanges in the log, from record `fromRecord` on.
    std::vector<Exchange> Exchanges(size_t fromRecord = 0);
    // The stop frames of a hold, in their order, and whether they were sent.
    static std::vector<std::string> HoldFrames();
    bool HoldSent();
    // The index of the first log record after the last hold's stop frames,
    // or none when no hold was sent.
    std::optional<size_t> RecordAfterHold();
    // The chip targets of one axis in the order sent, repeats dropped.
    std::vector<int32_t> DistinctTargets(int axis);
    // Runs `action` from the event loop once `condition` holds, looking
    // every few milliseconds, as an operator acts while the console runs
    // loops of its own (a cycle, a wait) that the test's code is waiting on.
    void WhenThen(std::function<bool()> condition, std::function<void()> action);

private:
    QObject lookGuard_;
    std::list<std::function<void()>> looks_;
};
