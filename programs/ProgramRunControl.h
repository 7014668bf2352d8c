#pragma once
// The loaded program and its run: the lines the run feeds, where it stands,
// RUN, HOLD and the console's Reset.
#include <cstdint>
#include <string>

class ProgramRunControl {
public:
    virtual ~ProgramRunControl() = default;

    virtual int LoadedLineCount() const = 0;
    virtual std::string ProgramText(int line) const = 0;  // "" past the end
    virtual int32_t ProgramLine() const = 0;              // the next line to feed
    virtual void SetProgramLine(int32_t line) = 0;
    virtual int32_t ProgramLineCount() const = 0;         // the run's last line to feed
    virtual void SetProgramLineCount(int32_t count) = 0;
    virtual bool ProgramRunning() const = 0;
    virtual void SetProgramRunning(bool running) = 0;
    virtual bool MoveActive() const = 0;
    virtual void SetMoveActive(bool active) = 0;
    virtual void StartLineFeeder() = 0;
    virtual void RunProgram() = 0;  // RUN
    // The next machine cycle stops every present axis where it stands.
    virtual void RequestHold() = 0;
    virtual bool HoldRequested() const = 0;  // and that cycle has not come yet
    virtual void ResetMachine() = 0;
    virtual void RequestHandwheelRefresh() = 0;
};
