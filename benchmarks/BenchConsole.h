#pragma once
// The real console windows, offscreen, in a temporary program directory with
// a parameter file and no port: what the benchmarks run against.
#include <memory>
#include <string>

#include "ConsoleWindows.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"

class QtPlatform;

class BenchConsole {
public:
    BenchConsole();
    ~BenchConsole();

    TControl_Unit& Console() { return windows_->Console(); }
    TempDirectory& Dir() { return dir_; }

private:
    TempDirectory dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<ConsoleWindows> windows_;
};

// The same console for every benchmark of the program, made on first use.
BenchConsole& SharedConsole();
// Ends it before main returns: Qt must not be torn down among the statics.
void ReleaseSharedConsole();

// Peak resident memory of the process so far, in kB (VmHWM).
long PeakResidentKb();
