/*
 * Sets up what the benchmarks run against: an offscreen Qt platform, a temporary program directory
 * holding a one-line sample program and a parameter file, then the console windows, activated. A
 * single shared instance is made on first use and released on request.
 */
#include "BenchConsole.h"

#include <cstdlib>
#include <fstream>

#include "Application.h"
#include "Files.h"
#include "QtPlatform.h"
#include "WindowThread.h"

namespace {
int argc = 1;
char name[] = "program_bench";
char* argv[] = {name, nullptr};
}  // namespace

BenchConsole::BenchConsole() {
    MarkWindowThread();
    // The last argument 0 keeps any QT_QPA_PLATFORM already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform_ = std::make_unique<QtPlatform>(argc, argv);
    SetProgramDirectoryForTesting(dir_.File(""));
    dir_.Write("sample.nc", "M30\r\n");
    std::string parameters = "[Parameter]\r\nProgram_Name=" + dir_.File("sample.nc") + "\r\nComPort=0\r\n";
    // Adds sections Axis_0 to Axis_3, each with N_Pulses_unit=1000.
    for (int n = 0; n < 4; ++n) parameters += "[Axis_" + std::to_string(n) + "]\r\nN_Pulses_unit=1000\r\n";
    dir_.Write("Tavrel_Parameters.ini", parameters);
    windows_ = std::make_unique<ConsoleWindows>();
    windows_->Console().Activate();
}

BenchConsole::~BenchConsole() {
    // The windows go first, while the program directory is still set and before Application is
    // reset.
    windows_.reset();
    SetProgramDirectoryForTesting("");
    Application().Reset();
}

namespace {
std::unique_ptr<BenchConsole>& Holder() {
    static std::unique_ptr<BenchConsole> console;
    return console;
}
}  // namespace

BenchConsole& SharedConsole() {
    if (!Holder()) Holder() = std::make_unique<BenchConsole>();
    return *Holder();
}

void ReleaseSharedConsole() { Holder().reset(); }

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        // Skips the rest of the line; without a VmHWM entry the result is -1.
        status.ignore(1 << 16, '\n');
    }
    return -1;
}
