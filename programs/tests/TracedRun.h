#pragma once
// A part program run on the recording machine as the console runs it: RUN
// fills the block queue and starts the first block, then every machine cycle
// moves the axes toward their targets, calls the progress hook and feeds one
// line. Errors end the run as the console's error boundary does, with their
// message in the trace.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "BlockQueue.h"
#include "RecordingMachine.h"
#include "Rounding.h"
#include "RunMDI.h"

class TracedRun {
public:
    // The run gives up after `mostCycles` cycles of its own (the cycles
    // that blocks run inside their waits are not counted). With
    // `resetAfterCycles` above 0 the operator presses Reset once that many
    // machine cycles (also those inside waits) have run: every wait must
    // then end.
    TracedRun(TVRunMDI& mdi, RecordingMachine& machine, int mostCycles, int64_t resetAfterCycles = 0)
        : mdi_(mdi), machine_(machine), state_(machine.state), mostCycles_(mostCycles),
          resetAfterCycles_(resetAfterCycles) {
        // A block that waits for its move runs the cycles itself.
        machine_.OnMachineCycle = [this] { CycleBody(); };
    }

    void Run() {
        if (Start()) CycleUntilTheRunEnds();
        if (state_.ProgramRunning) machine_.trace.push_back("the run did not end");
    }

private:
    // The axes follow their targets by at most this many steps a cycle: 1 mm.
    static constexpr int32_t kStepsPerCycle = 1000;

    // RUN: the run starts, the cycles during its wait fill the queue, and the
    // first block starts. False when the run ended meanwhile.
    bool Start() {
        machine_.trace.push_back("RUN");
        state_.ProgramRunning = true;
        state_.ProgramFeedActive = true;
        state_.ProgramLineCount = static_cast<int32_t>(state_.Program.size());
        for (RecordedAxis& axis : state_.Axes) {
            axis.EndTarget = axis.Target;
            axis.MachinePosition = Wrap32(int64_t{axis.Position} + axis.OffsetSteps);
        }
        while (Guarded([this] { return FeedLine(); })) {
        }
        if (!state_.ProgramRunning) return false;
        state_.MoveActive = true;
        return Guarded([this] {
            mdi_.NextBlock();
            return true;
        });
    }

    void CycleUntilTheRunEnds() {
        for (int cycle = 1; cycle <= mostCycles_ && state_.ProgramRunning; ++cycle) {
            machine_.trace.push_back("cycle " + std::to_string(cycle));
            CycleBody();
        }
    }

    // One machine cycle: the status exchange moves the axes, then the
    // progress hook and the line feeder run.
    void CycleBody() {
        if (resetAfterCycles_ > 0 && ++cyclesRun_ == resetAfterCycles_) machine_.Reset();
        MoveAxes();
        if ((state_.MoveActive && state_.ProgramRunning) || state_.ConsoleMoveUnderWay)
            Guarded([this] {
                mdi_.MotionProgress();
                return true;
            });
        if (state_.ProgramRunning && state_.ProgramFeedActive) Guarded([this] { return FeedLine(); });
    }

    // As the controller moves them: toward the target plus the offset, in
    // machine steps, and the work position is read back less the offset.
    void MoveAxes() {
        for (RecordedAxis& axis : state_.Axes) {
            if (!axis.Present) continue;
            const int64_t left = int64_t{axis.Target} + axis.OffsetSteps - axis.MachinePosition;
            axis.MachinePosition =
                Wrap32(axis.MachinePosition + std::clamp<int64_t>(left, -kStepsPerCycle, kStepsPerCycle));
            axis.Position = Wrap32(int64_t{axis.MachinePosition} - axis.OffsetSteps);
            axis.MoveComplete = axis.Position == axis.Target;
        }
    }

    // The console's feeder: one line while the queue has room. False when
    // there was nothing to feed.
    bool FeedLine() {
        if (state_.ProgramLine > state_.ProgramLineCount) return false;
        if (mdi_.editMDI.Lines().Count() >= kQueueLinesAhead) return false;
        mdi_.FetchProgramLine();
        ++state_.ProgramLine;
        return true;
    }

    // The console's error boundary of a running program: the error's
    // message, the axes held and the run ended.
    template <class Step>
    bool Guarded(Step step) {
        try {
            return step();
        } catch (const std::exception& error) {
            machine_.trace.push_back(std::string("error \"") + error.what() + "\"");
            state_.HoldRequest = true;
            state_.ProgramRunning = false;
            state_.MoveActive = false;
            mdi_.FollowActive = false;
            return false;
        }
    }

    TVRunMDI& mdi_;
    RecordingMachine& machine_;
    RecordedState& state_;
    const int mostCycles_;
    const int64_t resetAfterCycles_;
    int64_t cyclesRun_ = 0;
};
