// Part programs run on the recording machine, each compared with the trace of
// commands checked in beside it. One folder per feature or per mended fault
// under golden/, named after it: program.nc (the program) and expected.trace
// (every command the interpreter gave, one a line, with the machine cycles
// numbered as they come). The run goes as the console runs a program: RUN
// fills the block queue and starts the first block, then every machine cycle
// moves the axes, calls the progress hook and feeds one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MotionFixture.h"
#include "TracedRun.h"
#include "Rounding.h"
#include "StringList.h"

namespace {

namespace fs = std::filesystem;

// A run that has not ended by then never will.
constexpr int kMostCycles = 500;

const fs::path kCasesDir = GOLDEN_CASES_DIR;

// The machine all cases run on: four metric axes of 1000 steps per mm, the
// move defaults, tool 1 of 2 mm length and 1.5 mm radius, G55 at X2 Y-1, a
// peck clearance of 0.1 mm, and a wall that the probe touches from machine
// X 5 mm on; a small tool rack (tool 1 at X1 Y10, places 3 mm apart along
// -Y, put down at Z-5 and lifted 4 mm, the second row from X-2 Y-1 on after
// 8 places, 7 places in it) and tool 2 in the spindle.
void SetCaseMachine(RecordedState& state) {
    SetMetricAxes(state, 1000);
    SetMoveDefaults(state);
    Tgeneral& g = state.Params.GeneralParams;
    g.ToolLength[1] = 2;
    g.ToolRadius[1] = 1.5;
    g.OffsetTable[2][1] = 2;
    g.OffsetTable[2][2] = -1;
    g.G83_Dist = 0.1;
    g.ToolHomeX = 1;
    g.Current_tool = 2;
    state.RackEdits = {{"ToolHomeX", "1"},   {"ToolHomeY", "10"},  {"ToolHomeZ", "-5"},
                       {"ToolOffsetX", "0"}, {"ToolOffsetY", "-3"}, {"ToolOffsetZ", "4"},
                       {"RowOffsetX", "-2"}, {"RowOffsetY", "-1"},  {"MaxToolRow1", "8"},
                       {"MaxToolRow2", "7"}};
    state.PortOpen = true;
    state.ProbeInput = [](const RecordedState& s) { return s.Axes[0].MachinePosition >= 5000; };
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCasesDir)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenTrace : public MotionFixture, public ::testing::WithParamInterface<std::string> {};

// A trace that differs is written to golden-actual/<case>.trace in the
// test's working directory, to be compared and, when right, checked in.
void KeepActualTrace(const std::string& name, const std::string& trace) {
    const fs::path dir = fs::current_path() / "golden-actual";
    fs::create_directories(dir);
    std::ofstream(dir / (name + ".trace"), std::ios::binary) << trace;
}

TEST_P(GoldenTrace, CommandsAreThoseCheckedIn) {
    const fs::path dir = kCasesDir / GetParam();
    SetCaseMachine(state);
    ASSERT_TRUE(ReadTextFileLines((dir / "program.nc").string(), state.Program));
    TracedRun(window, machine, kMostCycles).Run();
    const std::string trace = machine.TraceText();
    EXPECT_EQ(trace, FileText(dir / "expected.trace"));
    if (HasFailure()) KeepActualTrace(GetParam(), trace);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTrace, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
