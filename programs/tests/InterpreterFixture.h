#pragma once
// The interpreter window on the recording machine: four present metric axes
// of 1000 steps per mm, and the interpreter's registers at the work zero as
// the console's start-up and Reset leave them.
#include <gtest/gtest.h>

#include "InterpreterSetup.h"
#include "RecordingMachine.h"
#include "RunMDI.h"

class InterpreterFixture : public ::testing::Test {
protected:
    static constexpr double kStepsPerMm = 1000;

    void SetUp() override {
        window.SetMachine(machine);
        SetMetricAxes(state, kStepsPerMm);
        SetRegistersAsAfterReset(window);
    }

    RecordingMachine machine;
    RecordedState& state = machine.state;
    TVRunMDI window;
    TVRunMDI* mdi = &window;
};

// Ticks or unticks "Check to search" without starting a search.
inline void SetSearchMode(TVRunMDI& mdi, bool on) {
    auto click = std::move(mdi.Search_Window_Check.OnClick);
    mdi.Search_Window_Check.OnClick = nullptr;
    mdi.Search_Window_Check.SetChecked(on);
    mdi.Search_Window_Check.OnClick = std::move(click);
}
