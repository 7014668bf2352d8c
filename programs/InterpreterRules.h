#pragma once
// How one edition of the console reads part programs where the editions
// differ, chosen once at start-up and handed to the interpreter window. The
// base class reads as the current console does; an earlier edition overrides
// what it reads otherwise. The decoder, the executor and the line feeder stay
// one code and ask these rules at the points where the editions part.
#include <string>

class TVRunMDI;
class AxisMoves;
class MachineInterface;

class InterpreterRules {
public:
    virtual ~InterpreterRules() = default;

    // Tools with table entries: H and D select, and feed time is counted
    // for, tools 1 to ToolCount() only.
    virtual int ToolCount() const;
    // '(' opens a comment that ')' closes. Without comments the decoder gives
    // both no meaning; the line feeder stops scanning a line at its first '('
    // and, while cutter compensation is off, queues no line holding one.
    virtual bool CommentsRecognised() const { return true; }
    // The S word of the active block.
    virtual void ActOnSpindleWord(TVRunMDI& mdi, MachineInterface& machine, const std::string& value) const;
    // A G98 or G99 word, after it has set the return choice.
    virtual void ActOnReturnChoice(TVRunMDI&, const AxisMoves&) const {}
    // A G0 to G3 word, after it has set the motion mode.
    virtual void ActOnMotionWord(TVRunMDI&) const {}
    // G80.
    virtual void EndCannedCycle(TVRunMDI& mdi, const AxisMoves& machine) const;
    // Variable #0: the tool in the spindle.
    virtual double ToolInSpindle(const MachineInterface& machine) const;
    // M6, once the block's rack position is known to be set.
    virtual void ToolChange(TVRunMDI& mdi) const;
};

// The current console's reading.
const InterpreterRules& CurrentInterpreterRules();
