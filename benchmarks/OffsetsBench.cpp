// The console's own time for storing the offsets window: every table edit
// normalised from a typed sum, the windows taken into a copy of the model,
// the parameter file written all or nothing and the work system applied.
// Its waits are left out: the store runs as inside a program (no Reset) and
// without a port (the direct-mode frames return at once).
#include <benchmark/benchmark.h>

#include "BenchConsole.h"
#include "Offsets.h"

namespace {

void BM_StoreOffsetsWithoutItsWaits(benchmark::State& state) {
    TControl_Unit& c = SharedConsole().Console();
    c.Run.Change(RunEvent::ProgramStarts);
    TOffsets& o = *Offsets;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < TOffsets::kNormalisedEdits; ++i)
            o.Bindings()[static_cast<size_t>(i)].edit->SetText("12.5+3-0.25");
        state.ResumeTiming();
        o.StoreOffsets();
    }
    c.Run.Change(RunEvent::ProgramEnds);
}
BENCHMARK(BM_StoreOffsetsWithoutItsWaits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ReleaseSharedConsole();
    benchmark::Shutdown();
    return 0;
}
