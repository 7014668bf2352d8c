#pragma once
// The console's windows without the first activation (no parameter file, no
// port, no Reset waits), four metric axes of 1000 steps per mm, the
// parameter defaults the moves use, and the interpreter at the work zero as
// a Reset leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterpreterFixture.h"
#include "Offsets.h"

class MotionFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        Tgeneral& g = c->Params.GeneralParams;
        g.K_PunPun = 0.000005;
        g.Dist_to_end_line = 0.1;
        g.Max_G00_Vel = 5000;
        c->CuttingFeedPercent = 100;
        c->RapidFeedPercent = 100;
        Offsets->CommZ.SetText("0");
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
        c->ProgramRunning = true;
        c->MoveActive = true;
    }

    // Every present axis stands at its end point and reports its move complete.
    void AxesArrived() {
        for (int n = 0; n < 4; ++n) {
            c->Axes[n].Position = c->Axes[n].EndTarget;
            c->AxisStatus[n] = 0x04;
        }
    }

    int32_t TargetSteps(int axis) const { return c->Axes[axis].Target; }
};
