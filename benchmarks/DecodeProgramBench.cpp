// Decoding and executing a whole part program, block after block, as the
// run hands each block over: the queue's first line dropped, the next one
// added, the block decoded and executed. The program is the file named by
// DECODE_PROGRAM, so that benchmarks/decoder-beside-peer.sh can give the
// same file to another G-code reader; without it, 20,000 generated G01
// moves. Counts blocks per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchConsole.h"
#include "RunMDI.h"

namespace {

// G01 moves in X and Y with three decimals, Z now and then, a new feed every
// fiftieth block: the numbers change from block to block, as in a real
// program.
std::vector<std::string> GeneratedProgram() {
    std::vector<std::string> lines{"G90 G01 X0 Y0 Z0 F1000"};
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    auto coordinate = [&] {
        const long thousandths = static_cast<long>(next() % 400000) - 200000;
        std::string text = std::to_string(thousandths / 1000) + "." + std::to_string(100000 + std::labs(thousandths) % 1000).substr(3);
        if (thousandths < 0 && thousandths > -1000) text = "-" + text;
        return text;
    };
    for (int i = 1; i < 20000; ++i) {
        std::string line = "X" + coordinate() + " Y" + coordinate();
        if (i % 7 == 0) line += " Z" + coordinate();
        if (i % 50 == 0) line += " F" + std::to_string(500 + next() % 1500);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ProgramLines() {
    const char* path = std::getenv("DECODE_PROGRAM");
    if (!path) return GeneratedProgram();
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void BM_DecodeAndExecuteAProgram(benchmark::State& state) {
    SharedConsole();
    TVRunMDI& mdi = *VRunMDI;
    const std::vector<std::string> lines = ProgramLines();
    int64_t blocks = 0;
    for (auto _ : state) {
        TRichLines& queue = mdi.editMDI.Lines();
        queue.Assign({lines[0], lines.size() > 1 ? lines[1] : std::string()});
        for (size_t i = 0; i < lines.size(); ++i) {
            mdi.DecodeBlock();
            queue.Delete(0);
            if (i + 2 < lines.size()) queue.Add(lines[i + 2]);
        }
        blocks += static_cast<int64_t>(lines.size());
    }
    state.SetItemsProcessed(blocks);
    state.counters["blocks"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_DecodeAndExecuteAProgram)->Unit(benchmark::kMillisecond);

}  // namespace
