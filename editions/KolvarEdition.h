#pragma once
// The earlier edition of the console, Kolvar: its parameter file, its
// windows' captions and controls, and its ways where it differs from the
// current console, chosen once at start-up by its program entry.
#include "ConsoleEdition.h"

class KolvarEdition : public ConsoleEdition {
public:
    std::string MainCaption() const override { return "Control"; }
    std::string Version() const override { return "4.05"; }
    const ParameterFileLayout& ParameterFile() const override;
    const InterpreterRules& Interpreter() const override;
    const PreviewRules& Preview() const override;
    int32_t RapidPercentAtStart() const override { return 50; }
    int RunUpdateMs() const override { return 10; }
    double ResetSettleMs() const override { return 0; }

    void DressWindows(TControl_Unit& console) const override;  // KolvarWindows.cpp
    void AddToolClampItems(TMenuItem& commands, TControl_Unit& console) const override;
    void ShowLinkState(TControl_Unit& console, bool connected) const override;
    void ShowJogLegends(TControl_Unit& console) const override;
    void ShowCoolantState(TControl_Unit& console, bool on) const override;
    void ShowSpindleState(TControl_Unit& console, const char* state) const override;
    void AfterInterpreterWindowShown(TControl_Unit& console) const override;

    // Its parameters window has a plain COM number and lists no ports.
    ParametersWindowEdition ParametersWindow() const override {
        return {ParametersWindowEdition::ComPortField::PlainNumber};
    }

    // Its offsets window's probe controls lie on the window itself
    // (KolvarWindows.cpp).
    OffsetsEdition OffsetsWindow() const override;

    void F1ButtonClick(TControl_Unit& console) const override;
    // Through the controller (KolvarWorkOffsets.cpp).
    void SelectWorkOffset(TControl_Unit& console, int system) const override;
    // The tool in the spindle is what the operator types: nothing tracks it.
    void AfterClamp(TControl_Unit&) const override {}
    void AfterUnclamp(TControl_Unit&) const override {}
    bool UnclampButtonWhileRunning() const override { return true; }
    void AfterOverrideStep(TControl_Unit& console, bool rapid) const override;
    void CloseMainWindow(TControl_Unit& console) const override;
    // The error goes on to the error boundary's message.
    void ProgramFileFailed(const std::string& name, bool writing, std::exception_ptr failure) const override;
};

const KolvarEdition& TheKolvarEdition();
