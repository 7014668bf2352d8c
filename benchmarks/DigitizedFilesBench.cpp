// Writing digitized points to all four files: the header, one contour of n
// points in the part program, the macro, the drawing and the point list, and
// the files finished and saved all or nothing. The bytes per point show that
// the memory grows in step with the points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "DigitizedFiles.h"
#include "TempDirectory.h"

namespace {

void BM_WriteDigitizedPointsToAllFourFiles(benchmark::State& state) {
    const TempDirectory dir;
    const int points = static_cast<int>(state.range(0));
    TCheckBox nc, mcl, dxf, txt;
    for (TCheckBox* box : {&nc, &mcl, &dxf, &txt}) box->SetChecked(true);
    size_t bytes = 0;
    for (auto _ : state) {
        TRichEdit ncLines, mclLines, dxfLines, txtLines;
        DigitizedFileWriter writer({ncLines, nc, ".NC"}, {mclLines, mcl, ".MCL"}, {dxfLines, dxf, ".DXF"},
                                   {txtLines, txt, ".TXT"});
        writer.WriteHeaders(true, "30", {0, 0, 0});
        writer.StartContourBlock(nullptr, {});
        digitized_files::Point previous{50, 0, -2.5};
        for (int n = 1; n <= points; ++n) {
            // Round a circle of 50 mm, four decimals as the touch latch gives them.
            const double angle = 2 * 3.141592653589793 * n / points;
            const digitized_files::Point latest{std::round(50 * std::cos(angle) * 10000) / 10000,
                                                std::round(50 * std::sin(angle) * 10000) / 10000, -2.5};
            writer.WritePoint(previous, latest);
            previous = latest;
        }
        writer.EndContourBlock(dir.File("bench"));
        writer.FinishDigitizedFiles(dir.File("bench"));
        bytes = 0;
        for (const TRichEdit* b : {&ncLines, &mclLines, &dxfLines, &txtLines}) {
            for (const std::string& line : b->Lines().All()) bytes += line.capacity() + sizeof(std::string);
        }
    }
    state.counters["buffer_bytes_per_point"] = static_cast<double>(bytes) / points;
}
BENCHMARK(BM_WriteDigitizedPointsToAllFourFiles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
