// The console's own time for one arc step and for reading a variable in a
// block, on the real console windows without a port.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchConsole.h"
#include "Offsets.h"
#include "RunMDI.h"

namespace {

// A full circle of radius 100 mm whose axes never move: it never ends, and
// every step is the whole step (its point, targets, window messages, speeds).
void BM_OneArcStep(benchmark::State& state) {
    SharedConsole();
    TVRunMDI& mdi = *VRunMDI;
    mdi.editMDI.Lines().Assign({"G17 G02 X0 Y0 I100 J0 F1000", ""});
    mdi.DecodeBlock();
    if (!mdi.ArcActive) state.SkipWithError("no arc under way");
    for (auto _ : state) mdi.ArcStep();
    mdi.ArcActive = false;
}
BENCHMARK(BM_OneArcStep)->Unit(benchmark::kMicrosecond);

// X#51: the G54 X edit's text as a number, and back to the word's text.
void BM_ReadAVariableInABlock(benchmark::State& state) {
    SharedConsole();
    TVRunMDI& mdi = *VRunMDI;
    Offsets->WorkOffset(0, 0).SetText("-123.4567");
    const std::string line = "G01 X#51 F1000";
    for (auto _ : state) benchmark::DoNotOptimize(mdi.ReadWordValue(line, 5));
}
BENCHMARK(BM_ReadAVariableInABlock)->Unit(benchmark::kNanosecond);

}  // namespace
