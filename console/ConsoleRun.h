#pragma once
// The run: what the console runs (one RunState, changed only through
// Change, which refuses what RunStateAfter refuses), the HOLD asked for and
// the holds carried out, the Resets (their count, their nesting, the part
// of a Reset that its waits can see), the soft-limit stops, and where the
// program's line feeder stands. A sequence that waits notes the counters
// before its wait and gives up when one changed meanwhile.
#include <cstdint>

#include "RunState.h"
#include "SoftLimits.h"

class ConsoleRun {
public:
    // ---- what runs ----
    RunState State() const { return state_; }
    // Makes the change RunStateAfter allows; false, and nothing changed,
    // when it refuses it.
    bool Change(RunEvent event);
    bool ProgramRunning() const { return ProgramRuns(state_); }
    // A move goes: a program's (RUN has nothing to resume), or a console
    // sequence's, which stands until a HOLD or a Reset.
    bool MoveActive() const { return MoveGoes(state_); }
    bool PositioningWaited() const { return ::PositioningWaited(state_); }
    bool ProbingWaited() const { return ::ProbingWaited(state_); }
    bool ToolChangeActive() const { return ToolChangeRuns(state_); }
    // The move under way is the console's, not the program's: its end is
    // reported to the console's wait and starts no program block.
    bool ConsoleMoveUnderWay() const { return PositioningWaited() || ProbingWaited(); }
    // A program or a probing wait runs: the status frames send a zero speed
    // as the running default. For the one exchange the machine cycle builds.
    const bool& RunningSpeedsField() const { return runningSpeeds_; }

    // ---- HOLD ----
    // The next machine cycle's hold job stops every present axis.
    void AskHold() { holdAsked_ = true; }
    bool HoldAsked() const { return holdAsked_; }
    // The hold job begins: the move stops and the hold is counted ...
    void HoldBegins();
    // ... and, its frames sent, the request is answered.
    void HoldAnswered() { holdAsked_ = false; }
    // Every hold of the axes, so that RUN can tell that a HOLD came during
    // its own wait.
    uint64_t HoldCount() const { return holds_; }

    // ---- Reset ----
    void ResetBegins();
    void ResetEnds() { --resetDepth_; }
    // Every Reset counts, and so does a link fault that disconnected the
    // machine: a sequence that waits notes the count before the wait and
    // abandons its remaining steps when it changed meanwhile.
    uint64_t ResetCount() const { return resets_; }
    // The link fault: every sequence ends as at a Reset, with no Reset run.
    void SequencesCutOff() { ++resets_; }
    // Resets under way: more than one while a Reset runs inside another's waits.
    int ResetDepth() const { return resetDepth_; }
    // From the Reset's axis step to its end. Tool measuring clears it as it
    // starts, so that it sees a Reset that runs during its steps.
    bool ResetRunning() const { return resetRunning_; }
    void MarkResetRunning() { resetRunning_ = true; }
    void ClearResetRunning() { resetRunning_ = false; }
    // The Reset ends a timed wait under way; each timed wait clears it as
    // it begins.
    void EndTimedWaits() { timedWaitsEnded_ = true; }
    void TimedWaitBegins() { timedWaitsEnded_ = false; }
    bool TimedWaitsEnded() const { return timedWaitsEnded_; }

    // ---- soft-limit stops ----
    // A hold of the machine cycle at a soft limit, or a positioning move
    // refused before it began: counted, the last one kept, so that the
    // sequence it ended can say which axis and limit stopped it.
    void NoteSoftLimitStop(SoftLimitStop stop);
    uint64_t SoftLimitStopCount() const { return softLimitStops_; }
    SoftLimitStop LastSoftLimitStop() const { return lastSoftLimitStop_; }

    // ---- the program's lines ----
    // The next line the feeder feeds, and the run's last line.
    int32_t ProgramLine() const { return programLine_; }
    void SetProgramLine(int32_t line) { programLine_ = line; }
    int32_t ProgramLineCount() const { return programLineCount_; }
    void SetProgramLineCount(int32_t count) { programLineCount_ = count; }

private:
    RunState state_ = RunState::Idle;
    bool runningSpeeds_ = false;  // ProgramRunning() || ProbingWaited(), kept with the state
    bool holdAsked_ = false;
    uint64_t holds_ = 0;
    uint64_t resets_ = 0;
    int resetDepth_ = 0;
    bool resetRunning_ = false;
    bool timedWaitsEnded_ = false;
    uint64_t softLimitStops_ = 0;
    SoftLimitStop lastSoftLimitStop_;
    int32_t programLine_ = 0;
    int32_t programLineCount_ = 0;
};
