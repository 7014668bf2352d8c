#pragma once
// The recording machine's axes, the move defaults and the interpreter's
// registers set up as the interpreter tests and the block fuzzer start from;
// free of any test framework, for the fuzz build.
#include "RecordingMachine.h"
#include "RunMDI.h"

// Four present metric axes of `stepsPerMm`, a spindle of 24000 rpm.
inline void SetMetricAxes(RecordedState& state, double stepsPerMm) {
    for (int n = 0; n < 4; ++n) {
        state.Params.Axis[n].N_Pulses_unit = stepsPerMm;
        state.Params.Axis[n].Convert = 1;
        state.Axes[n].Present = true;
    }
    state.Params.GeneralParams.Max_Spindle_Speed = 24000;
}

// The word registers at the work zero, as the console's start-up and Reset
// leave them.
inline void SetRegistersAsAfterReset(TVRunMDI& mdi) {
    for (TEdit* e : {&mdi.Gcode, &mdi.Ncode, &mdi.Fcode, &mdi.Scode, &mdi.Tcode, &mdi.Rcode, &mdi.Qcode, &mdi.Icode,
                     &mdi.Jcode, &mdi.Pcode, &mdi.Hcode, &mdi.Dcode})
        e->SetText("0");
    mdi.Kcode.SetText("0.5");
    mdi.Mcode.SetText("999");
    for (int n = 0; n < 4; ++n) {
        mdi.AxisWord(n)->SetText("0");
        mdi.AxisLast(n)->SetText("0");
        mdi.AxisNext(n)->SetText("0");
    }
}

// The parameter defaults the moves use.
inline void SetMoveDefaults(RecordedState& state) {
    Tgeneral& g = state.Params.GeneralParams;
    g.K_PunPun = 0.000005;
    g.K_Arc = 0.000005;
    g.Dist_to_end_line = 0.1;
    g.Max_G00_Vel = 5000;
    state.CuttingFeedPercent = 100;
    state.RapidFeedPercent = 100;
    state.FixtureZ() = "0";
}
