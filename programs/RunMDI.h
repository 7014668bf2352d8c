#pragma once
// The interpreter window, as far as the console's start-up and Reset reach
// it: the word edits that hold the active and next block, the block queue,
// and the interpreter's modal state. The decoder and executor come with the
// part-program work.
#include <cstdint>

#include "Controls.h"

class TVRunMDI : public TForm {
public:
    TVRunMDI();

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

    // The axis word edits, X..A, for code that walks the axes.
    TEdit* AxisWord(int axis);
    TEdit* AxisLast(int axis);
    TEdit* AxisNext(int axis);

    // Modal state and run flags.
    bool CycleActive = false;
    bool CycleMoveWait = false;
    int32_t Plane = 1;        // 1 XY, 2 XZ, 3 YZ
    int32_t MotionMode = 0;
    bool FollowActive = false;
    bool ArcActive = false;
    int32_t CompSide = 0;
    bool ExactStop = false;   // G61 / G64
    bool DwellActive = false;
    bool AbsoluteMode = true; // G90 / G91
    int32_t FeedCompSide = 0;
    bool SearchActive = false;
    bool SearchRestart = false;
    double FollowFactor = 1.0;
    int32_t ActiveH = 0;
    int32_t LastH = 0;
    int32_t ScanPos = 0;
    int32_t TimedTool = 0;
    // End points in millimetres: the active block, the next one, and the
    // path rows (block before, active block, next block).
    double BlockTarget[4] = {};
    double NextTarget[4] = {};
    double PathPoints[3][4] = {};
};

extern TVRunMDI* VRunMDI;
