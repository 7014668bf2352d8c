#pragma once
// The interpreter window: the word edits that hold the active and next
// block, the block queue and the interpreter's modal state, with the block
// decoder, the executor, the move set-ups and the progress hook. It drives
// the machine through the machine interface it is given, never through the
// console's own members.
#include <cstdint>
#include <string>

#include "Controls.h"
#include "ModalState.h"

class MachineInterface;
class InterpreterRules;
class FeedVariables;

class TVRunMDI : public TForm {
public:
    TVRunMDI();

    // The machine the interpreter reads and commands; set once, before the
    // first block, by whoever creates the window.
    void SetMachine(MachineInterface& machine) { machine_ = &machine; }
    MachineInterface& Machine() const { return *machine_; }
    // How this edition reads programs where the editions differ; the
    // current console's rules until set.
    void SetRules(const InterpreterRules& rules) { rules_ = &rules; }
    const InterpreterRules& Rules() const;

    // Word registers of the active block ...
    TEdit Gcode{this, "Gcode"}, Mcode{this, "Mcode"}, Ncode{this, "Ncode"};
    TEdit Fcode{this, "Fcode"}, Scode{this, "Scode"}, Tcode{this, "Tcode"};
    TEdit Rcode{this, "Rcode"}, Qcode{this, "Qcode"}, Pcode{this, "Pcode"};
    TEdit Icode{this, "Icode"}, Jcode{this, "Jcode"}, Kcode{this, "Kcode"};
    TEdit Hcode{this, "Hcode"}, Dcode{this, "Dcode"};
    TEdit Xaxis{this, "Xaxis"}, Yaxis{this, "Yaxis"}, Zaxis{this, "Zaxis"}, Aaxis{this, "Aaxis"};
    // ... of the block before ...
    TEdit Xlast{this, "Xlast"}, Ylast{this, "Ylast"}, Zlast{this, "Zlast"}, Alast{this, "Alast"};
    // ... and of the next block.
    TEdit Gnext{this, "Gnext"}, Hnext{this, "Hnext"}, Dnext{this, "Dnext"};
    TEdit Xnext{this, "Xnext"}, Ynext{this, "Ynext"}, Znext{this, "Znext"}, Anext{this, "Anext"};
    TEdit ActiveLine{this, "ActiveLine"}, NextLine{this, "NextLine"};
    // The block queue: line 0 the active block, line 1 the next.
    TRichEdit editMDI{this, "editMDI"};
    TCheckBox Search_Window_Check{this, "Search_Window_Check"};

    // The axis word edits, X..A, for code that walks the axes (inline: the
    // decoder and the executor walk them many times in every block).
    TEdit* AxisWord(int axis) { return AxisOf(axis, Xaxis, Yaxis, Zaxis, Aaxis); }
    TEdit* AxisLast(int axis) { return AxisOf(axis, Xlast, Ylast, Zlast, Alast); }
    TEdit* AxisNext(int axis) { return AxisOf(axis, Xnext, Ynext, Znext, Anext); }

    // The decoder's modal state, and the line feeder's view of the lines it
    // fed (ModalState.h).
    ModalState Modal;
    FeederModalState FeederModal;

    // Run flags.
    bool CycleActive = false;
    bool CycleMoveWait = false;
    bool FollowActive = false;
    bool ArcActive = false;
    bool DwellActive = false;
    bool SearchActive = false;
    bool SearchRestart = false;
    double FollowFactor = 1.0;
    int32_t ActiveH = 0;
    int32_t LastH = 0;
    int32_t ScanPos = 0;
    int32_t TimedTool = 0;
    // End points in millimetres: the active block, the next one, and the
    // path rows (block before, active block, next block).
    double BlockTarget[kAxisCount] = {};
    double NextTarget[kAxisCount] = {};
    double PathPoints[3][kAxisCount] = {};

    // ---- block decoder (BlockDecoder.cpp) ----
    // The next block's remaining word registers and the decoder's state
    // within a block.
    TEdit Nnext{this, "Nnext"}, Fnext{this, "Fnext"}, Snext{this, "Snext"}, Tnext{this, "Tnext"};
    TEdit Rnext{this, "Rnext"}, Mnext{this, "Mnext"}, Qnext{this, "Qnext"}, Pnext{this, "Pnext"};
    TEdit Inext{this, "Inext"}, Jnext{this, "Jnext"}, Knext{this, "Knext"};
    // Where the last hole of the canned cycle mode in force left its
    // drilling axis (mm, work position): the start level under G98, R under
    // G99. Known from the end of a hole until the cycle mode is left, when it
    // replaces the depth in the axis's registers.
    bool LastHoleLevelKnown = false;
    int32_t LastHoleAxis = 2;
    double LastHoleLevel = 0;
    bool MachineCoords = false;     // G53 met in the block being decoded
    bool ArcByRadius = false;       // R met under G02 or G03
    bool InComment = false;         // inside a comment, or after an assignment
    // The active block names at least one of X, Y, Z, A. Without one a block
    // starts no arc and no canned cycle, and an empty line moves nothing.
    bool BlockNamesAxis = false;
    bool AxisNamed[kAxisCount] = {};  // X..A named so far in the active block
    // I, J, K named in the active block. The registers keep their values
    // from line to line; these tell what the block itself gave: under G02 or
    // G03 a centre word of the plane without an axis word cuts a full circle.
    bool CentreNamed[3] = {};
    // The drilling axis whose registers a motion word of the active block
    // set to the last hole's level, or -1.
    int32_t HoleLevelTakenAxis = -1;
    // Decodes queue lines 0 and 1 into the registers and, unless "Check to
    // search" is ticked, executes the block.
    void DecodeBlock();
    // The value text of the word whose address letter stands at the 1-based
    // position `letterPos` of `line`; a '#' reference gives the variable's value.
    std::string ReadWordValue(const std::string& line, int letterPos);
    // Program variables: the value of variable `number`, and the assignment
    // that starts at the '#' at the 1-based position `hashPos` (Variables.cpp).
    double ReadVariable(int32_t number);
    void AssignVariable(const std::string& line, int hashPos);
    // Called by the decoder: the block executor and the G92 set-position
    // words (BlockExecutor.cpp, MotionProgress.cpp).
    void ExecuteBlock();
    void SetPositionX();
    void SetPositionY();
    void SetPositionZ();
    void SetPositionA();

    // ---- block executor, move set-up, motion progress ----
    // (BlockExecutor.cpp, MoveSetup.cpp, MotionProgress.cpp; ExecuteBlock and
    // SetPositionX..A are declared with the decoder above)
    bool ContinuousBlock = false;  // may hand over as soon as its stepping ends; off under G61
    bool RestartActive = false;    // M98/M99 restart under way: the run does not end meanwhile
    double FeedRate = 0;           // mm per minute
    double ArcDirection = 0;       // -1.0 or +1.0
    double BlockLength = 0.0001;   // mm, never below 0.0001
    double CornerValue = 0;        // 2 straight on, 1.4142 square, 0 reversing
    bool ToolTimeRunning = false;  // a feed-time interval of TimedTool is being counted
    double ToolTimeStamp = 0;      // local date-time in days when it began
    int32_t ActiveD = 0;
    double ActualPoint[kAxisCount] = {};  // work position in mm at the last following step
    double FollowDistance = 0;     // look-ahead in mm of the last following step
    // mm from the commanded point to the block's end; set to the block's
    // length when its following starts and never grows while it runs.
    double FollowRemaining = 0;
    void SetRapidMove();
    void SetFeedMove();
    // The feed time counted since the last feed move's start is taken off
    // TimedTool's time, and no interval runs until the next feed move.
    void EndToolTimeInterval();
    void FollowLine();
    void SelectToolLength(int32_t h);
    // What the H word `h` would make of the tool length and of the Z offset
    // in force (in 64 bits, not yet checked against the axis range).
    struct ToolLengthChange {
        double toolLengthOffset;
        int64_t zOffsetSteps;
        bool zOffsetChanges;
    };
    ToolLengthChange ToolLengthOf(int32_t h) const;
    void SelectToolRadius(int32_t d);
    void MotionProgress();
    // A block waits inside its execution for the move under way to reach its
    // end (the end of a program): the progress hook steps the move and
    // reports its end, but starts no block meanwhile.
    bool MoveEndWait = false;
    // Runs the machine cycle until that move has ended. False when a Reset
    // ran or the run ended meanwhile; a hold only makes it wait for RUN.
    bool WaitForMoveEnd();
    // RUN after a hold: the held block's move goes on from where the axes stand.
    void ResumeBlock();
    // M6: the tool change from the rack, as lines put into the queue behind
    // the M6 block (ToolChangeMacro.cpp); the executor calls it when the
    // machine has a rack.
    void ToolChange();
    // The canned cycles (CannedCycles.cpp), the return to machine zero and
    // the probe move (ReturnAndProbeMoves.cpp). The cycles and the probe
    // move wait inside the block; each returns false when a Reset or the end
    // of the run cut it short, and the block then ends there.
    bool ProbeMove();
    void ReturnHome();
    bool DrillCycle();
    bool PeckCycle();
    bool PeckCycleHere();
    bool CycleFeedMove = false;  // the cycle's sub-move under way is a feed move

    // ---- the console's start, its Reset and a failed run (InterpreterReset.cpp) ----
    // The first activation, before its Reset: no tool's feed time is
    // counted, and the word registers that the Reset leaves as they are
    // (F, S, T, R, Q, I, J, K, P, H) read 0.
    void SetFirstActivationValues();
    // Each of these is one step of the console's Reset, which calls them in
    // its own order between the steps of its own.
    // A running canned cycle ends: its wait ends, and no later sub-move waits.
    void StopCycle();
    // The end points of the blocks on `axis` (the active block's, the
    // path's, the next block's) stand at `mm`, where the axis stands.
    void PlaceEndPointsAt(int axis, double mm);
    // No line is followed and no arc stepped any more.
    void StopPathStepping();
    // The modal state takes its starting values; what survives a Reset is
    // stated in ResetModalState (ModalState.h).
    void ResetModalState();
    // The block queue and the active and next lines emptied, the H, D, M
    // and K registers and the values read from the registers (tool length
    // and radius numbers, dwell, feed factor) at their starting values, the
    // block search off.
    void ResetWordRegisters();
    // The axis registers of `axis` (last, active and next block) show `text`.
    void ShowAxisRegisters(int axis, const std::string& text);
    // The G, D, N and M registers at their starting values.
    void ResetCodeRegisters();
    // Whether a block search set the line the run restarts from; the
    // restart is taken, and the next Reset starts from line 0 again.
    bool TakeSearchRestart();
    // The controller took the axes' home (G192): axis words move again, in G00.
    void LeaveHomeDefinition();
    // A failed step ended the run: nothing follows, steps or restarts it.
    void AbandonRun();

    // ---- arcs and helices (Arcs.cpp) ----
    // Lengths in mm, angles in radians; first and second plane axis, then
    // the axis normal to the plane.
    bool FullCircle = false;  // a full circle that has not yet passed its first quarter
    double ArcMaxStep = 0;    // upper bound of the angular step
    double ArcStepAngle = 0;  // how far ahead of the axes each step places the point
    double ArcRadius = 0;
    double ArcSweep = 0;      // angle to travel in the arc's direction, 0 to 2 pi
    double ArcPi = 0;         // the pi the arc is planned with (Arcs.cpp)
    double ArcPoint[3] = {};  // the last commanded point
    double ArcStart[2] = {}, ArcEnd[2] = {}, ArcCentre[2] = {};
    double ArcStartAngle = 0, ArcEndAngle = 0;
    double ArcHelixDelta = 0;  // change of the normal axis over the arc
    double ArcADelta = 0;      // change of A over the arc
    int32_t PlaneAxis1 = 0, PlaneAxis2 = 1, NormalAxis = 2;
    // Plans the arc of a G02/G03 block and makes its first step; an arc that
    // cannot be cut (radius or sweep 0, no step) is refused before it moves
    // anything.
    void StartArc();
    // One step, once per machine cycle while ArcActive is set.
    void ArcStep();

    // ---- block queue, line feeder and block search (BlockQueue.cpp) ----
    TEdit Glast{this, "Glast"};
    TLabel EditSize{this, "EditSize"};         // "<ProgramLine> lines"
    TEdit Search_window{this, "Search_window"};  // the N number to search for
    TButton BitBtn1{this, "BitBtn1"};          // hides the window
    bool SingleStepPause = false;
    // X, Y, Z word texts of the line before, the line being fed and the next.
    std::string FeedPoints[3][3];  // [axis][previous, current, next]
    // A D word whose value the feeder could not know ahead ("D#0"): the
    // radius it selected is not the one the line runs with. Empty otherwise.
    std::string FeedRadiusWord;
    // Feeds the program line the run stands at; its error names that line.
    void FetchProgramLine();
    void FeedProgramLine(int lineIndex);
    void CompensateFedLine(int lineIndex, FeedVariables variables);
    void FindNextPathPoint(int lineIndex, FeedVariables& variables);
    // Puts the fed line into the queue with its end point offset by the
    // cutter radius (CutterCompensation.cpp).
    void CompensateLine();
    void NextBlock();
    void SearchBlock();
    // ---- block errors that name their program line (LineNaming.cpp) ----
    // Called inside a catch: the error again, naming program line
    // `lineIndex` (0-based) and its text, which the status line shows too.
    // An index of no loaded line, and an error that names its line already,
    // let the error through unchanged.
    [[noreturn]] void RethrowNamingProgramLine(int lineIndex);
    // The same for the program line that queue line `queueIndex` came from;
    // a line that came from none (put in by hand, the run's first blank
    // line) names nothing.
    [[noreturn]] void RethrowNamingQueuedLine(int queueIndex);
    // Queue lines from `from` to the end came from program line
    // `programLineIndex` (a compensated line, the lines of a tool change).
    void TagQueuedLines(int from, int programLineIndex);
    void FoundSearchedBlock();
    void Search_Window_CheckClick();
    void BitBtn1Click();

private:
    // The block queue's controls: caption and handlers (BlockQueue.cpp).
    void WireBlockQueueControls();
    static TEdit* AxisOf(int axis, TEdit& x, TEdit& y, TEdit& z, TEdit& a) {
        return axis == 0 ? &x : axis == 1 ? &y : axis == 2 ? &z : &a;
    }

    MachineInterface* machine_ = nullptr;
    const InterpreterRules* rules_ = nullptr;
};

extern TVRunMDI* VRunMDI;
