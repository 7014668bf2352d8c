#pragma once
// What the offsets and digitizing windows need of the console around them,
// besides the machine's axes and waits (AxisMoves, MachineWaits), which
// they drive as the interpreter does: the machine's model, the parameter
// file, the controller's direct mode, the work systems, the run, Reset and
// soft-limit stops, and the operator's status line. The console implements
// it and hands it to both windows when it composes them; probing never
// reaches the console otherwise.
#include <cstdint>
#include <string>

#include "ParameterModel.h"

class ProbingServices {
public:
    virtual ~ProbingServices() = default;

    // ---- the model and the parameter file ----
    virtual const TParameters& Parameters() const = 0;
    // The windows' values (the parameters window, the offsets window's
    // tables, the tool in the spindle) into `model`; a value that is no
    // number stops there with the conversion error.
    virtual void TakeWindowsInto(TParameters& model) = 0;
    // The parameter file written whole from `model` and the digitizer's
    // settings; a file that cannot be written raises its error.
    virtual void WriteParameterFile(const TParameters& model) = 0;
    // `model` becomes the machine's model.
    virtual void CommitParameters(const TParameters& model) = 0;

    // ---- the controller's direct mode (DirectMode.h brackets it) ----
    virtual void EnterDirectMode() = 0;
    virtual void LeaveDirectMode() = 0;

    // ---- work systems ----
    // G54..G58 (system 0..4) selected: the axes keep their machine positions.
    virtual void SelectWorkOffset(int system) = 0;
    // The first ticked work system selected again, with the offsets now in
    // the model; none ticked: nothing.
    virtual void ReselectWorkOffset() = 0;
    // Raises the refusal that ReselectWorkOffset would raise with `model` in
    // place of the machine's (the ticked system's offset, with the tool
    // length in force on Z, beyond an axis's range); changes nothing.
    virtual void RefuseWorkOffsetInForce(const TParameters& model) const = 0;

    // ---- the run, Reset, holds and soft-limit stops ----
    virtual bool ProgramRunning() const = 0;
    // True, with the reason in the status line, while a program runs
    // ("Must not be Running Program"), the rack tool change runs or another
    // sequence's move is waited for: a cycle started from a handler nested
    // in their waits would drive the same axes.
    virtual bool RefuseWhileMachineBusy() = 0;
    virtual void ResetMachine() = 0;
    // Counts the soft-limit stops: a sequence notes it when it begins. (The
    // Reset and hold counters are the machine's waits'.)
    virtual uint64_t SoftLimitStopCount() const = 0;
    // The last soft-limit stop in the status line: the axis, the limit and
    // that it ended `what`.
    virtual void ShowLastSoftLimitStop(const std::string& what) = 0;
    // The service stops running machine cycles, for a sequence that runs them.
    virtual void PauseService() = 0;

    // ---- the operator ----
    virtual void ShowStatus(const std::string& text) = 0;  // the status line
    // The manual velocity as typed, program units per minute.
    virtual std::string ManualVelocityText() const = 0;
    // The keyboard goes back to the main window.
    virtual void FocusMainWindow() = 0;
};

// Notes the console's soft-limit stops when a sequence begins; at its end
// ShowStop names the last stop in the status line when one came meanwhile.
class ProbingSoftLimitWatch {
public:
    explicit ProbingSoftLimitWatch(ProbingServices& services)
        : services_(services), noted_(services.SoftLimitStopCount()) {}
    // True when a stop came and is shown.
    bool ShowStop(const std::string& what) const {
        if (services_.SoftLimitStopCount() == noted_) return false;
        services_.ShowLastSoftLimitStop(what);
        return true;
    }

private:
    ProbingServices& services_;
    uint64_t noted_;
};
