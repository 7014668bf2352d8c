#pragma once
// The real console against the simulated controller over a real
// pseudo-terminal, in a temporary program directory of its own that holds
// the parameter file, a small part program and the COM1 link. The simulator
// runs in deterministic mode; the console runs on the Qt event loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleWindows.h"
#include "ControllerModel.h"
#include "PtyEndpoint.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"

class SimulatedMachine : public ::testing::Test {
protected:
    SimulatedMachine();
    ~SimulatedMachine() override;

    // Parameter file: ComPort `port`, axes X Y Z A, plus the given lines in
    // [Parameter] and in every axis section.
    void WriteParameters(const std::string& general = {}, const std::string& everyAxis = {}, int port = 1);
    // Program entry and first activation; the simulator must be serving.
    TControl_Unit& Start();
    // The edition the program entry starts, and the name of its parameter
    // file that WriteParameters writes.
    const ConsoleEdition* edition = &CurrentConsoleEdition();
    std::string parameterFileName = "Tavrel_Parameters.ini";

    // Runs the event loop until `done` or `timeoutMs`; true when done.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Lets the machine cycle go on for `count` more status exchanges: the
    // simulated machine's time, in which whatever was due has reached the line.
    bool MoreExchanges(int count);

    // The frames the controller took since the log was last cleared.
    std::vector<std::string> Frames();
    // The same without the status exchanges.
    std::vector<std::string> ChipFrames();
    int64_t StatusExchanges() { return model.StatusExchanges(); }

    TempDirectory dir;
    ScriptedDialogs dialogs;
    sim::ControllerModel model;
    std::unique_ptr<sim::PtyEndpoint> endpoint;
    std::unique_ptr<ConsoleWindows> windows;
};

// "65 00 1F" -> the bytes.
std::string Hex(const std::string& text);
std::string HexOf(const std::string& bytes);
// Each frame as HexOf writes it, for comparing frame lists readably.
std::vector<std::string> Hexes(const std::vector<std::string>& frames);
