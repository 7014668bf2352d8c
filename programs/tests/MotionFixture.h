#pragma once
// The interpreter on the recording machine with four metric axes of 1000
// steps per mm, the parameter defaults the moves use, and the interpreter at
// the work zero as a Reset leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterpreterFixture.h"

class MotionFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        SetMoveDefaults(state);
    }

    // Decodes and executes `line` as the active block, `next` behind it.
    void Execute(const std::string& line, const std::string& next = {}) {
        mdi->editMDI.Lines().Clear();
        mdi->editMDI.Lines().Add(line);
        if (!next.empty()) mdi->editMDI.Lines().Add(next);
        mdi->DecodeBlock();
    }

    // Puts the program's queue in place and marks a run with an active move.
    void RunningWithQueue(const std::vector<std::string>& lines) {
        mdi->editMDI.Lines().Clear();
        for (const std::string& line : lines) mdi->editMDI.Lines().Add(line);
        state.ProgramRunning = true;
        state.MoveActive = true;
    }

    // Every present axis stands at its end point and reports its move complete.
    void AxesArrived() {
        for (RecordedAxis& axis : state.Axes) {
            axis.Position = axis.EndTarget;
            axis.MoveComplete = true;
        }
    }

    // No axis reports its move complete.
    void AxesMoving() {
        for (RecordedAxis& axis : state.Axes) axis.MoveComplete = false;
    }

    int32_t TargetSteps(int axis) const { return state.Axes[axis].Target; }

    // The traced commands other than the block's move (targets, end targets,
    // speeds, the active move) and the spindle speed it shows.
    std::vector<std::string> CommandsBesideTheMove() const {
        std::vector<std::string> commands;
        for (const std::string& line : machine.trace) {
            bool motion = false;
            for (const char* prefix : {"targets ", "end targets ", "speeds ", "move active ", "spindle speed shown "})
                motion = motion || line.rfind(prefix, 0) == 0;
            if (!motion) commands.push_back(line);
        }
        return commands;
    }
};
