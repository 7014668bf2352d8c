// A canned cycle's own work between two of its waits: setting up a sub-move
// (level, target and end target, speed words) and the progress hook's end
// test that releases it. The cycle runs on the recording machine, whose
// machine cycle puts the axes at their targets at once, so no time is spent
// waiting; the machine's tracing of every command adds its own string work,
// so the console's own figure is lower still.
#include <benchmark/benchmark.h>

#include "RecordingMachine.h"
#include "RunMDI.h"

namespace {

void SetUpMachine(RecordingMachine& machine, TVRunMDI& mdi) {
    RecordedState& s = machine.state;
    for (int n = 0; n < 4; ++n) {
        s.Params.Axis[n].N_Pulses_unit = 1000;
        s.Params.Axis[n].Convert = 1;
    }
    s.Params.GeneralParams.Dist_to_end_line = 0.1;
    s.Params.GeneralParams.Max_G00_Vel = 8000;
    s.Params.GeneralParams.G83_Dist = 0.1;
    s.ProgramRunning = s.MoveActive = s.PortOpen = true;
    mdi.SetMachine(machine);
    for (TEdit* e : {&mdi.Gcode, &mdi.Fcode, &mdi.Scode, &mdi.Tcode, &mdi.Rcode, &mdi.Qcode, &mdi.Pcode, &mdi.Hcode,
                     &mdi.Dcode, &mdi.Mcode, &mdi.Xaxis, &mdi.Yaxis, &mdi.Zaxis, &mdi.Aaxis, &mdi.Xnext, &mdi.Ynext,
                     &mdi.Znext, &mdi.Anext})
        e->SetText("0");
    machine.OnMachineCycle = [&machine, &mdi] {
        for (RecordedAxis& axis : machine.state.Axes) {
            axis.Position = axis.Target;
            axis.MoveComplete = true;
        }
        mdi.MotionProgress();
    };
}

// G83 from Z 5 to Z -20 in pecks of 0.5 mm, a full retract every 2 mm: 113
// sub-moves per cycle; the counter is the time per sub-move.
void BM_PeckCycleSubMove(benchmark::State& state) {
    RecordingMachine machine;
    TVRunMDI mdi;
    SetUpMachine(machine, mdi);
    int64_t subMoves = 0;
    for (auto _ : state) {
        machine.state.Axes[2].Position = machine.state.Axes[2].Target = 5000;
        machine.trace.clear();
        mdi.editMDI.Lines().Assign({"G98 G83 X1 Z-20 R2 K0.5 Q2 F100"});
        mdi.DecodeBlock();
        for (const std::string& line : machine.trace) subMoves += line.rfind("end targets Z", 0) == 0;
    }
    state.counters["sub_move"] = benchmark::Counter(static_cast<double>(subMoves),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PeckCycleSubMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
