// The drawing core's own time: segments drawn into the three plane views
// and the isometric view, as the live trace and the preview draw them, and
// the preview of a 100,000-line program of feed and rapid lines (no arcs,
// whose chords wait 100 ms each by design). Waits and window messages are
// left out: only the drawing and the reading of the lines are timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContourText.h"
#include "PlotDrawing.h"
#include "ProgramPreview.h"

namespace {

struct Views {
    Views() {
        xy.SetSize(365, 238);
        xz.SetSize(365, 245);
        yz.SetSize(360, 245);
        iso.SetSize(700, 500);
        drawing.FeedIsometric(&isometric, [] { return true; });
        drawing.Frame = {0, 0, 0, 1};
    }
    TImage xy, xz, yz, iso;
    PlotDrawing drawing{xy, xz, yz};
    IsometricDrawing isometric{iso, drawing.Frame};
};

// A spiral of short segments, a few pixels each, as a trace at 50 ms draws.
void BM_DrawSegments(benchmark::State& state) {
    Views views;
    std::vector<double> points;
    for (int i = 0; i < 4096; ++i) {
        const double a = i * 0.05, r = 20 + (i % 512) * 0.2;
        points.insert(points.end(), {r * std::cos(a), r * std::sin(a), -(i % 100) * 0.3});
    }
    size_t k = 0;
    for (auto _ : state) {
        views.drawing.DrawLineTo(points[k], points[k + 1], points[k + 2]);
        k = (k + 3) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawSegments);

class Host : public PreviewHost {
public:
    Host(Views& views, std::vector<std::string> lines) : views_(views), lines_(std::move(lines)) {}
    int ProgramLineCount() override { return static_cast<int>(lines_.size()); }
    std::string ProgramLine(int index) override {
        return index >= 0 && index < ProgramLineCount() ? lines_[static_cast<size_t>(index)] : "";
    }
    void PrepareViews() override { views_.drawing.Borders.Reset(); }
    void MoveToCurrent() override { views_.drawing.DrawMoveTo(0, 0, 0); }
    void ChordWait() override {}
    void ProcessMessages() override {}
    bool MakeContourText() override { return true; }
    void ClearContourText() override { text.clear(); }
    ProgramUnit Unit() override { return ProgramUnit::Millimetre; }
    std::vector<std::string> text;

private:
    Views& views_;
    std::vector<std::string> lines_;
};

void BM_PreviewA100000LineProgram(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i) {
        if (i % 50 == 0) {
            lines.push_back("N" + std::to_string(i) + " G00 Z5");
        } else {
            lines.push_back("N" + std::to_string(i) + " G01 X" + std::to_string(i % 300 - 150) + ".125 Y" +
                            std::to_string((i * 7) % 200 - 100) + ".5 Z-1 F1200 (cut)");
        }
    }
    Views views;
    Host host(views, std::move(lines));
    ContourTextWriter writer([&](const std::string& line) { host.text.push_back(line); });
    ProgramPreview preview(views.drawing, writer, host);
    for (auto _ : state) preview.PreviewProgram();
    state.counters["contour_lines"] = static_cast<double>(host.text.size());
}
BENCHMARK(BM_PreviewA100000LineProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
