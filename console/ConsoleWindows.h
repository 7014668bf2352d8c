#pragma once
// The ten windows of the console, created once in their fixed order and each
// reached through its global reference. A window's creation may refer only
// to the windows created before it; everything that crosses windows waits
// for the main window's first activation.
#include <memory>

#include "ConsoleMachine.h"
#include "ConsoleParametersServices.h"
#include "ConsoleProbingServices.h"
#include "ControlUnit.h"
#include "Offsets.h"
#include "forms/SmallWindows.h"
#include "VDigitize.h"
#include "VGraphicsXYZ.h"
#include "VIsometric.h"
#include "RunMDI.h"
#include "VParameters_Axis.h"
#include "Vparameters.h"

class ConsoleWindows {
public:
    // Creates the windows through the application (each runs its OnCreate);
    // the main window is the first. The edition chooses what differs.
    explicit ConsoleWindows(const ConsoleEdition& edition = CurrentConsoleEdition());
    // Destroys them in reverse order and clears the global references.
    ~ConsoleWindows();
    ConsoleWindows(const ConsoleWindows&) = delete;
    ConsoleWindows& operator=(const ConsoleWindows&) = delete;

    TControl_Unit& Console() { return *controlUnit_; }

private:
    std::unique_ptr<TControl_Unit> controlUnit_;
    // The console as the interpreter's machine and as the probing and
    // parameters windows' services.
    std::unique_ptr<ConsoleMachine> machine_;
    std::unique_ptr<ConsoleProbingServices> probingServices_;
    std::unique_ptr<ConsoleParametersServices> parametersServices_;
    std::unique_ptr<TVtest> vtest_;
    std::unique_ptr<TVParameters_Axis> parametersAxis_;
    std::unique_ptr<TVGraphicsXYZ> graphics_;
    std::unique_ptr<TVIsometric> isometric_;
    std::unique_ptr<TOffsets> offsets_;
    std::unique_ptr<TVRunMDI> runMdi_;
    std::unique_ptr<TVparameters> parameters_;
    std::unique_ptr<TVDigitize> digitize_;
    std::unique_ptr<TMain> main_;
};
