#pragma once
// How the earlier edition reads part programs: no comments, a real S word
// without a limit, a G80 that returns to the level a G98 or G99 saved, ten
// tools, the tool in the spindle as the operator typed it, and its own M6
// macro for a single-row rack.
#include "InterpreterRules.h"

class KolvarInterpreterRules : public InterpreterRules {
public:
    int ToolCount() const override;
    bool CommentsRecognised() const override { return false; }
    void ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine, const std::string& value) const override;
    void ActOnReturnChoice(TVRunMDI& mdi, const AxisMoves& machine) const override;
    void ActOnMotionWord(TVRunMDI& mdi) const override;
    void EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) const override;
    double ToolInSpindle(const MachineInterface& machine) const override;
    void ToolChange(TVRunMDI& mdi) const override;
};

// The speed byte of an S word: round(S x 255 / Max_Spindle_Speed), kept
// within 0..255 so that a word beyond the top speed runs at the top speed
// and a negative one stands still, instead of wrapping around.
uint8_t KolvarSpindleByte(double rpm, int32_t maxSpindleSpeed);
