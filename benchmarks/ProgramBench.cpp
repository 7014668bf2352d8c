// The console's own time on the part-program road: one G01 block decoded
// and executed, a program of a million lines, one of a single huge line and
// one of about 200 MB loaded from their files and shown, one line fed into
// the block queue near the program's start and end, and one line
// compensated for the cutter radius, alone and as it is fed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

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

// A file of one huge line and a file of about 200 MB of short lines, each
// loaded into Program_list with its list view shown. A 10 ms timer runs
// meanwhile: the longest gap between its ticks is how long the window went
// without processing its events.
class WindowStallMeter {
public:
    WindowStallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    void Start() {
        last_ = std::chrono::steady_clock::now();
        timer_.start(10);
    }
    void Stop() {
        QApplication::processEvents();
        Tick();
        timer_.stop();
    }
    double LongestStallMs() const { return longest_.count(); }

private:
    void Tick() {
        const auto now = std::chrono::steady_clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_));
        last_ = now;
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::duration<double, std::milli> longest_{0};
};

const std::string& OneHugeLineProgram() {
    static const std::string path = [] {
        std::string text = "G01";
        while (text.size() < 21u * 1024 * 1024) text += " X1.125 Y-3.5";
        text += "\r\nM30\r\n";
        return SharedConsole().Dir().Write("huge-line.nc", text);
    }();
    return path;
}

const std::string& TwoHundredMegabyteProgram() {
    static const std::string path = [] {
        std::string text;
        text.reserve(200u * 1024 * 1024 + 64);
        for (int i = 0; text.size() < 200u * 1024 * 1024; ++i)
            text += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 500) + ".125 Y-3.5 F1200\r\n";
        return SharedConsole().Dir().Write("200MB.nc", text);
    }();
    return path;
}

// Loads the big program and then the small one again (untimed, as the way
// back lets the big one go), with the stall meter over both; the check sees
// the big program while it is loaded.
void LoadAndShow(benchmark::State& state, const std::string& path,
                 const std::function<bool(const TRichLines&)>& loadedWhole) {
    TControl_Unit& c = SharedConsole().Console();
    QListView* view = View(c.Program_list);
    view->show();
    WindowStallMeter meter;
    int lines = 0;
    for (auto _ : state) {
        meter.Start();
        c.LoadProgram(path);
        view->scrollToTop();
        QApplication::processEvents();
        meter.Stop();
        state.PauseTiming();
        lines = c.Program_list.Lines().Count();
        if (!loadedWhole(c.Program_list.Lines())) state.SkipWithError("program not loaded whole");
        meter.Start();
        c.LoadProgram(SharedConsole().Dir().File("sample.nc"));
        QApplication::processEvents();
        meter.Stop();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["longest_stall_ms"] = meter.LongestStallMs();
    state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}

void BM_LoadAndShowAProgramWithOneHugeLine(benchmark::State& state) {
    LoadAndShow(state, OneHugeLineProgram(),
                [](const TRichLines& lines) { return lines.Line(0).size() >= 21u * 1024 * 1024; });
}
BENCHMARK(BM_LoadAndShowAProgramWithOneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadAndShowA200MegabyteProgram(benchmark::State& state) {
    LoadAndShow(state, TwoHundredMegabyteProgram(), [](const TRichLines& lines) { return lines.Count() > 5000000; });
}
BENCHMARK(BM_LoadAndShowA200MegabyteProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

// Feeding costs the same wherever the feeder stands in the program.
void BM_FeedTheQueueAtLine(benchmark::State& state) {
    TControl_Unit& c = SharedConsole().Console();
    if (c.Program_list.Lines().Count() != kMillion) c.LoadProgram(MillionLineProgram());
    c.Run.SetProgramLineCount(c.Program_list.Lines().Count());
    const auto line = static_cast<int32_t>(state.range(0));
    TRichLines& queue = VRunMDI->editMDI.Lines();
    for (auto _ : state) {
        c.Run.SetProgramLine(line);
        queue.Clear();
        c.FeedBlockQueue();
    }
    if (queue.Line(0) != c.Program_list.Lines().Line(line)) state.SkipWithError("wrong line fed");
}
BENCHMARK(BM_FeedTheQueueAtLine)->Arg(1)->Arg(kMillion - 1)->Unit(benchmark::kNanosecond);

// A zigzag of 100,000 G01 lines, fed under G41 with a radius of 1.5 mm.
constexpr int kCompensatedLines = 100000;

TControl_Unit& ConsoleWithCompensatedProgram() {
    static const std::string path = [] {
        std::string text;
        for (int i = 0; i < kCompensatedLines; ++i)
            text += "N" + std::to_string(i) + " G01 X" + std::to_string(i % 500) + ".125 Y" +
                    std::to_string(i % 2 * 5) + " F1200\r\n";
        return SharedConsole().Dir().Write("compensated.nc", text);
    }();
    TControl_Unit& c = SharedConsole().Console();
    if (c.Program_list.Lines().Count() != kCompensatedLines) c.LoadProgram(path);
    c.Run.SetProgramLineCount(c.Program_list.Lines().Count());
    c.Tool.SetCutterRadius(1.5);
    // A run's first feed: the feeder's points start where the axes stand.
    VRunMDI->FeederModal.compSide = CompSide::Off;
    c.Run.SetProgramLine(0);
    c.FeedBlockQueue();
    return c;
}

// One line's compensation alone: its offset point and its rewritten text.
void BM_CompensateLine(benchmark::State& state) {
    TControl_Unit& c = ConsoleWithCompensatedProgram();
    TVRunMDI& mdi = *VRunMDI;
    TRichLines& queue = mdi.editMDI.Lines();
    constexpr int32_t kLine = kCompensatedLines / 2 + 1;
    mdi.FeederModal.compSide = CompSide::Left;
    for (int32_t line : {kLine - 1, kLine}) {  // the points of the line before, this line and the next
        c.Run.SetProgramLine(line);
        c.FeedBlockQueue();
    }
    c.Run.SetProgramLine(kLine);
    for (auto _ : state) {
        queue.Clear();
        mdi.CompensateLine();
    }
    if (queue.Line(0).rfind("X", 0) != 0) state.SkipWithError(("line not offset: " + queue.Line(0)).c_str());
}
BENCHMARK(BM_CompensateLine)->Unit(benchmark::kMicrosecond);

// Feeding a compensated line costs the same wherever the feeder stands. Each
// round feeds the line as if the line before had just been fed.
void BM_FeedACompensatedLineAt(benchmark::State& state) {
    TControl_Unit& c = ConsoleWithCompensatedProgram();
    TVRunMDI& mdi = *VRunMDI;
    TRichLines& queue = mdi.editMDI.Lines();
    const auto line = static_cast<int32_t>(state.range(0));
    mdi.FeederModal.compSide = CompSide::Left;
    c.Run.SetProgramLine(line - 1);
    c.FeedBlockQueue();
    std::string before[3];
    for (int axis = 0; axis < 3; ++axis) before[axis] = mdi.FeedPoints[axis][1];
    for (auto _ : state) {
        for (int axis = 0; axis < 3; ++axis) mdi.FeedPoints[axis][1] = before[axis];
        c.Run.SetProgramLine(line);
        queue.Clear();
        c.FeedBlockQueue();
    }
    if (queue.Count() != 1 || queue.Line(0).rfind("X", 0) != 0)
        state.SkipWithError(("line not offset: " + queue.Line(0)).c_str());
}
BENCHMARK(BM_FeedACompensatedLineAt)->Arg(1)->Arg(kCompensatedLines - 1)->Unit(benchmark::kMicrosecond);

// The same behind a queue as a run keeps it: the active block and six lines
// not yet run, with assignments and variables among them, which the feeder
// plays to read the variables as the fed line will.
void BM_FeedACompensatedLineBehindAFullQueue(benchmark::State& state) {
    TControl_Unit& c = ConsoleWithCompensatedProgram();
    TVRunMDI& mdi = *VRunMDI;
    TRichLines& queue = mdi.editMDI.Lines();
    constexpr int32_t kLine = kCompensatedLines / 2 + 1;
    mdi.FeederModal.compSide = CompSide::Left;
    c.Run.SetProgramLine(kLine - 1);
    c.FeedBlockQueue();
    std::string before[3];
    for (int axis = 0; axis < 3; ++axis) before[axis] = mdi.FeedPoints[axis][1];
    queue.Assign({"N10 G01 X1.125 Y5 F1200", "#5=2.5", "N11 G01 X2.125 Y#5", "#6=#5", "N12 G01 X3.125 Y#6 (NOTE)",
                  "N13 G01 X4.125 Y0 Z-1", "#48=-1.5"});
    const int queued = queue.Count();
    for (auto _ : state) {
        for (int axis = 0; axis < 3; ++axis) mdi.FeedPoints[axis][1] = before[axis];
        c.Run.SetProgramLine(kLine);
        c.FeedBlockQueue();
        queue.Delete(queued);
    }
    if (queue.Count() != queued) state.SkipWithError("line not fed");
}
BENCHMARK(BM_FeedACompensatedLineBehindAFullQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    ReleaseSharedConsole();
    benchmark::Shutdown();
    return 0;
}
