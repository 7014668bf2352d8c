#pragma once
// The console as the offsets and digitizing windows' services: what they
// need of the main window's state, controls and handlers, and of the
// parameters window, besides the machine's moves and waits.
#include "ProbingServices.h"

class TControl_Unit;

class ConsoleProbingServices : public ProbingServices {
public:
    explicit ConsoleProbingServices(TControl_Unit& console) : c_(console) {}

    const TParameters& Parameters() const override;
    void TakeWindowsInto(TParameters& model) override;
    void WriteParameterFile(const TParameters& model) override;
    void CommitParameters(const TParameters& model) override;

    void EnterDirectMode() override;
    void LeaveDirectMode() override;

    void SelectWorkOffset(int system) override;
    void ReselectWorkOffset() override;
    void RefuseWorkOffsetInForce(const TParameters& model) const override;

    bool ProgramRunning() const override;
    bool RefuseWhileMachineBusy() override;
    void ResetMachine() override;
    uint64_t SoftLimitStopCount() const override;
    void ShowLastSoftLimitStop(const std::string& what) override;
    void PauseService() override;

    void ShowStatus(const std::string& text) override;
    std::string ManualVelocityText() const override;
    void FocusMainWindow() override;

private:
    TControl_Unit& c_;
};
