/*
 * Sets up the console against the simulator in a fixture whose constructor points the program
 * directory at its temporary folder and starts the pseudo-terminal endpoint. A test writes the
 * parameter file with WriteParameters before Start builds the console windows. PumpUntil is the
 * only waiting loop, and MoreExchanges and the frame readers build on it and on the model's frame
 * log.
 */
#include "SimulatedMachine.h"

#include <charconv>
#include <chrono>
#include <sstream>

#include "Application.h"
#include "EventLoop.h"
#include "Files.h"
#include "WireBytes.h"

SimulatedMachine::SimulatedMachine() {
    SetProgramDirectoryForTesting(dir.File(""));
    model.SetTimeMode(sim::TimeMode::Deterministic);
    endpoint = std::make_unique<sim::PtyEndpoint>(model, sim::EndpointOptions{dir.File(""), 1, false});
    std::string error;
    // A failed start is recorded as a non-fatal failure, and the test goes on.
    if (!endpoint->Start(error)) ADD_FAILURE() << "simulator: " << error;
}

SimulatedMachine::~SimulatedMachine() {
    // The console windows go before the endpoint they talk to, and the program directory and
    // application state are reset last.
    windows.reset();
    endpoint.reset();
    SetProgramDirectoryForTesting("");
    Application().Reset();
}

void SimulatedMachine::WriteParameters(const std::string& general, const std::string& everyAxis, int port) {
    dir.Write("sample.nc", "G00 X10 Y10\r\nM30\r\n");
    // Lines in `general` and `everyAxis` need their own "\r\n" endings, since the next section
    // header follows them directly.
    std::string text = "[Parameter]\r\nProgram_Name=" + dir.File("sample.nc") + "\r\nComPort=" + std::to_string(port) +
                       "\r\n" + general;
    const char* letters[] = {"X", "Y", "Z", "A"};
    for (int n = 0; n < 4; ++n)
        text += "[Axis_" + std::to_string(n) + "]\r\nLetter_Ident=" + letters[n] + "\r\n" + everyAxis;
    dir.Write(parameterFileName, text);
}

TControl_Unit& SimulatedMachine::Start() {
    windows = std::make_unique<ConsoleWindows>(*edition);
    windows->Console().Activate();
    return windows->Console();
}

bool SimulatedMachine::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A condition that already holds returns true without pumping the event loop once.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        WaitForEvents(5);
    }
    return true;
}

bool SimulatedMachine::MoreExchanges(int count) {
    // The baseline is taken at the call, so `count` counts only exchanges after it.
    const int64_t seen = StatusExchanges();
    return PumpUntil([&] { return StatusExchanges() >= seen + count; });
}

std::vector<std::string> SimulatedMachine::Frames() {
    std::vector<std::string> frames;
    for (const sim::FrameRecord& record : model.Log().Records()) frames.push_back(record.frame);
    return frames;
}

std::vector<std::string> SimulatedMachine::ChipFrames() {
    std::vector<std::string> frames;
    for (const std::string& frame : Frames()) {
        // Drops empty frames and every frame that begins with the status start byte.
        if (!frame.empty() && static_cast<uint8_t>(frame[0]) != sim::StatusStart) frames.push_back(frame);
    }
    return frames;
}

std::string Hex(const std::string& text) {
    std::string bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
        unsigned value = 0;
        // Each whitespace-separated token is read as base 16, so "0A ff" gives bytes 0x0A and
        // 0xFF. A token that does not parse gives a 0 byte.
        std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string HexOf(const std::string& bytes) { return sim::HexBytes(bytes); }

std::vector<std::string> Hexes(const std::vector<std::string>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) out.push_back(HexOf(f));
    return out;
}
