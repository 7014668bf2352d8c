// The block decoder and executor on any program text, run as the console
// runs a program (TracedRun): on the recording machine with four metric axes,
// the move defaults, a tool and a work offset, and a wall the probe touches.
// A block may be refused with its message, which ends the run. Once 20,000
// machine cycles have run the operator presses Reset, and every wait must end
// then: a run that goes on waiting hangs the driver, which libFuzzer reports.
// Anything that escapes the console's error boundary, and every sanitizer
// report, is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "InterpreterSetup.h"
#include "RecordingMachine.h"
#include "RunMDI.h"
#include "TracedRun.h"

namespace {

constexpr int kMostCycles = 5000;
constexpr int64_t kResetAfterCycles = 20000;

std::vector<std::string> LinesOf(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

void SetUpMachine(RecordedState& s) {
    SetMetricAxes(s, 1000);
    SetMoveDefaults(s);
    Tgeneral& g = s.Params.GeneralParams;
    g.G83_Dist = 0.1;
    g.ToolLength[1] = 2;
    g.ToolRadius[1] = 1.5;
    g.OffsetTable[2][1] = 2;
    g.OffsetTable[2][2] = -1;
    s.PortOpen = true;
    s.ProbeInput = [](const RecordedState& state) { return state.Axes[0].MachinePosition >= 5000; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    RecordingMachine machine;
    TVRunMDI mdi;
    mdi.SetMachine(machine);
    SetUpMachine(machine.state);
    SetRegistersAsAfterReset(mdi);
    machine.state.Program = LinesOf(data, size);
    TracedRun(mdi, machine, kMostCycles, kResetAfterCycles).Run();
    return 0;
}
