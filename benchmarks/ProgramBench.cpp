// The console's own time on the part-program road: one G01 block decoded
// and executed, a program of a million lines loaded from its file and shown,
// and one line fed into the block queue near the program's start and end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>

#include <string>

#include "BenchConsole.h"
#include "Views.h"

namespace {

constexpr int kMillion = 1000000;

const std::string& MillionLineProgram() {
    static const std::string path = [] {
        std::string text;
        text.reserve(static_cast<size_t>(kMillion) * 32);
        for (int i = 0; i < kMillion; ++i)
            text += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 500) + ".125 Y-3.5 F1200\r\n";
        return SharedConsole().Dir().Write("million.nc", text);
    }();
    return path;
}

void BM_DecodeAndExecuteOneG01Block(benchmark::State& state) {
    SharedConsole();
    TVRunMDI& mdi = *VRunMDI;
    mdi.editMDI.Lines().Assign({"G01 X10.5 Y5 F1000", "G01 X20 Y5"});
    for (auto _ : state) mdi.DecodeBlock();
}
BENCHMARK(BM_DecodeAndExecuteOneG01Block)->Unit(benchmark::kMicrosecond);

void BM_LoadAndShowAMillionLineProgram(benchmark::State& state) {
    TControl_Unit& c = SharedConsole().Console();
    const std::string& path = MillionLineProgram();
    QListView* view = View(c.Program_list);
    view->show();
    for (auto _ : state) {
        c.LoadProgram(path);
        view->scrollToBottom();
        QApplication::processEvents();
    }
    if (c.Program_list.Lines().Count() != kMillion) state.SkipWithError("program not loaded");
    state.counters["lines"] = c.Program_list.Lines().Count();
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_LoadAndShowAMillionLineProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

// Feeding costs the same wherever the feeder stands in the program.
void BM_FeedTheQueueAtLine(benchmark::State& state) {
    TControl_Unit& c = SharedConsole().Console();
    if (c.Program_list.Lines().Count() != kMillion) c.LoadProgram(MillionLineProgram());
    c.ProgramLineCount = c.Program_list.Lines().Count();
    const auto line = static_cast<int32_t>(state.range(0));
    TRichLines& queue = VRunMDI->editMDI.Lines();
    for (auto _ : state) {
        c.ProgramLine = line;
        queue.Clear();
        c.FeedBlockQueue();
    }
    if (queue.Line(0) != c.Program_list.Lines().Line(line)) state.SkipWithError("wrong line fed");
}
BENCHMARK(BM_FeedTheQueueAtLine)->Arg(1)->Arg(kMillion - 1)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ReleaseSharedConsole();
    benchmark::Shutdown();
    return 0;
}
