#pragma once
// What one edition of the console does its own way, chosen once at start-up
// and handed to the main window before its controls are wired. The base
// class is the current console; an earlier edition overrides what it does
// differently (its data and policies live in editions/). The rest of the
// console is one code for both and asks its edition only at these points.
#include <cstdint>
#include <exception>
#include <string>

#include "OffsetsEdition.h"
#include "ParameterKeyTable.h"
#include "ParametersWindowEdition.h"

class TControl_Unit;
class TMenuItem;
class InterpreterRules;
class PreviewRules;

class ConsoleEdition {
public:
    virtual ~ConsoleEdition() = default;

    // ---- identity and data ----
    virtual std::string MainCaption() const { return "Tavrel MC"; }
    virtual std::string Version() const { return "5.12"; }
    virtual const ParameterFileLayout& ParameterFile() const { return CurrentParameterFileLayout(); }
    virtual const InterpreterRules& Interpreter() const;
    // How the plot window's program preview reads a line.
    virtual const PreviewRules& Preview() const;
    // Tools with table entries in the offsets window and the model: those
    // the edition's interpreter selects by H and D.
    int ToolCount() const;
    virtual int32_t RapidPercentAtStart() const { return 100; }
    // The update timer's interval while a program runs.
    virtual int RunUpdateMs() const { return 1; }
    // The Reset's wait for the axes to settle before their targets are taken.
    virtual double ResetSettleMs() const { return 200; }

    // ---- windows ----
    // Captions, design texts and controls that differ, once all windows
    // exist and before the first activation.
    virtual void DressWindows(TControl_Unit&) const {}
    // "Tool Unclamp" and "Tool Clamp" of the Commands menu.
    virtual void AddToolClampItems(TMenuItem& commands, TControl_Unit& console) const;
    // Connect and disconnect show the link state.
    virtual void ShowLinkState(TControl_Unit& console, bool connected) const;
    // The Reset shows the axes' jog legends (after the unit text).
    virtual void ShowJogLegends(TControl_Unit&) const {}
    // Coolant and spindle switched: the main window's status labels.
    virtual void ShowCoolantState(TControl_Unit&, bool) const {}
    virtual void ShowSpindleState(TControl_Unit&, const char*) const {}
    // The first activation, once the interpreter window has been shown and
    // hidden.
    virtual void AfterInterpreterWindowShown(TControl_Unit&) const {}

    // ---- parameters window ----
    // How its COM port is shown and taken.
    virtual ParametersWindowEdition ParametersWindow() const { return {}; }

    // ---- offsets window ----
    // Its tool count and names, where its probe controls lie and what its OK
    // does after the store.
    virtual OffsetsEdition OffsetsWindow() const;

    // ---- behaviour ----
    virtual void F1ButtonClick(TControl_Unit& console) const;
    // G54..G58 (system 0..4): check boxes, offsets, positions and targets.
    virtual void SelectWorkOffset(TControl_Unit& console, int system) const;
    // The tool in the spindle after a clamp and after a release.
    virtual void AfterClamp(TControl_Unit& console) const;
    virtual void AfterUnclamp(TControl_Unit& console) const;
    // The "Unclamp" button acts while a program runs.
    virtual bool UnclampButtonWhileRunning() const { return false; }
    // A step of the cutting feed (`rapid` false) or rapid override.
    virtual void AfterOverrideStep(TControl_Unit&, bool /*rapid*/) const {}
    // The main window closes.
    virtual void CloseMainWindow(TControl_Unit& console) const;
    // A program file could not be read (`writing` false) or written: the
    // error `failure` is reported, under the name `name`. Called inside the
    // handler that caught it.
    virtual void ProgramFileFailed(const std::string& name, bool writing, std::exception_ptr failure) const;
};

// The current console.
const ConsoleEdition& CurrentConsoleEdition();
