#pragma once
// The digitizing window: the operator picks a pattern (one contour, a surface
// line by line, or contours level by level), its plane and direction, its
// distances and levels and the files to write, and Start walks the part with
// the probe. The settings are millimetres inside and program units in the
// edits; the parameter file stores them. The console reads the running flags
// and the surface's Z floor, and its Reset clears the flags, which ends the
// pattern: no further move starts and the files are finished and written.
#include <cstdint>
#include <memory>
#include <string>

#include "ContourWalkGeometry.h"
#include "Controls.h"
#include "DigitizedFiles.h"
#include "ParameterModel.h"
#include "ProbingServices.h"

class AxisMoves;
class MachineWaits;

class TVDigitize : public TForm {
public:
    TVDigitize();

    // The machine the walk drives, its axes and its waits, as the
    // interpreter drives them; set once by whoever creates the window.
    void SetMachine(AxisMoves& moves, MachineWaits& waits) {
        moves_ = &moves;
        waits_ = &waits;
    }

    // What the window needs of the console: handed over when the console
    // composes its windows.
    void SetServices(ProbingServices& services) { services_ = &services; }

    // ---- settings (program units) and their labels ----
    TLabel Label1{this, "Label1"}, Label2{this, "Label2"}, Label3{this, "Label3"}, Label4{this, "Label4"},
        Label5{this, "Label5"}, Label6{this, "Label6"}, Label7{this, "Label7"}, Label8{this, "Label8"},
        Label9{this, "Label9"}, Label10{this, "Label10"}, Label11{this, "Label11"};
    TEdit ProgName{this, "ProgName"};
    TEdit PointDist{this, "PointDist"}, AproachDist{this, "AproachDist"}, LineDist{this, "LineDist"};
    TEdit Xsize{this, "Xsize"}, Ysize{this, "Ysize"}, Zmin{this, "Zmin"}, Zsafe{this, "Zsafe"};
    TEdit InitAngle{this, "InitAngle"};  // degrees
    TEdit ProveFeed{this, "ProveFeed"};  // program units per minute
    TEdit ToolDia{this, "ToolDia"};
    // Each labelled edit, in the window's order: the label, then the edit.
    struct LabelledEdit {
        TLabel* label;
        TEdit* edit;
    };
    static constexpr int kLabelledEdits = 11;
    LabelledEdit LabelledEdits[kLabelledEdits];

    // ---- choices ----
    TGroupBox PatternBox{this, "PatternBox"}, PlaneBox{this, "PlaneBox"}, DirectionBox{this, "DirectionBox"},
        LineDirectionBox{this, "LineDirectionBox"}, FileBox{this, "FileBox"};
    TCheckBox CheckContour{&PatternBox, "CheckContour"}, CheckSurface{&PatternBox, "CheckSurface"},
        CheckMultiple{&PatternBox, "CheckMultiple"};
    TCheckBox XY{&PlaneBox, "XY"}, XZ{&PlaneBox, "XZ"}, YZ{&PlaneBox, "YZ"};
    TCheckBox CW{&DirectionBox, "CW"}, CCW{&DirectionBox, "CCW"};
    TCheckBox Xdir{&LineDirectionBox, "Xdir"}, Ydir{&LineDirectionBox, "Ydir"};
    TCheckBox CheckNC{&FileBox, "CheckNC"}, CheckMCL{&FileBox, "CheckMCL"}, CheckDXF{&FileBox, "CheckDXF"},
        CheckTXT{&FileBox, "CheckTXT"};
    TCheckBox AddOffset{this, "AddOffset"};

    // ---- the four file buffers ----
    TRichEdit DataNC{this, "DataNC"}, DataMCL{this, "DataMCL"}, DataDXF{this, "DataDXF"}, DataTXT{this, "DataTXT"};

    TButton Start{this, "Start"};
    TButton Save{this, "Save"};          // "Stop/Save": the console's Reset
    TButton SaveData{this, "SaveData"};  // "Save Data": store the settings

    // ---- state the console reads ----
    TDigitizeSettings Settings;  // mm (ProveFeed mm per minute)
    bool ContourRunning = false;
    bool SurfaceRunning = false;
    bool MultipleRunning = false;
    double ZminLevel = 0;  // mm: floor of the running surface pattern
    // True while Start runs its pattern; Reset does not clear it.
    bool PatternUnderWay() const { return patternUnderWay_; }

    // ---- walk state ----
    double ProbeAngle = 0;  // radians
    double SegmentStart[kAxisCount] = {}, SegmentEnd[kAxisCount] = {};  // program units
    double StartX = 0, StartY = 0, EndX = 0, EndY = 0, SafeLevel = 0;  // mm
    bool ActivatedOnce = false;

    // ---- handlers ----
    void FormActivate();
    void StartClick();
    void SaveClick();
    void SaveDataClick();
    void CheckContourClick();
    void CheckSurfaceClick();
    void CheckMultipleClick();
    void XYClick();
    void XZClick();
    void YZClick();
    void CWClick();
    void CCWClick();
    void XdirClick();
    void YdirClick();

    // ---- settings ----
    void DigitizeSettingsToEdits();
    // Raises the conversion error of an edit that holds no number; the
    // settings converted before it keep their new values.
    void EditsToDigitizeSettings();

    // ---- the patterns and the walk (DigitizePatterns.cpp, DigitizeWalk.cpp) ----
    void RunContour();
    void RunSurface();
    void RunMultipleContour();
    void FollowContour(int firstAxis, int secondAxis);

    DigitizedFileWriter& Files() { return *files_; }

private:
    ProbingServices& Services() const { return *services_; }
    void CreateLabelledEdits();
    void SetCaptions();
    void WireHandlers();
    void ApplyPatternRule(TCheckBox& clicked, TCheckBox& other1, TCheckBox& other2);
    void ApplyPatternLayout(const TCheckBox& pattern);
    static void ApplyPairRule(TCheckBox& clicked, TCheckBox& partner);
    void ApplyPlaneRule(TCheckBox& clicked);
    // The settings' checks before anything moves; false (and a message in
    // the console's status line) when one is refused.
    bool SettingsFitForWalking();

    // ---- moves (DigitizeMoves.cpp) ----
    // Feed in mm per minute: the ProveFeed edit times X's Convert times k.
    double ProbingFeed(int k) const;
    // A Reset or a HOLD came since the pattern began, or the walk lost the
    // part: nothing more moves.
    bool Stopped() const;
    double PresentMm(int axis) const;
    // Sets every present axis of `targetsMm` (NaN: left as it is) as the
    // move's target and end target; in the surface pattern a move that goes
    // down to the floor ends on it (moveMetFloor_).
    void SetTargets(const double targetsMm[kAxisCount]);
    // A probing move to the targets at `feed`: ends at a touch, at the move's
    // end or at a Reset, and latches the touch point. True when the probe
    // touched, or when the move ended on the surface's floor.
    bool ProbingMove(const double targetsMm[kAxisCount], double feed);
    // A rapid move to the targets, waited for. With `stopAtTouch` the axes
    // are held where the probe comes on.
    void PositioningMove(const double targetsMm[kAxisCount], bool stopAtTouch = false);
    void HoldWhereTheAxesStand();
    // Moves in the walk's plane, from where the axes stand.
    bool ProbeInPlane(int a, int b, double distanceMm, double angle, double feed);
    void PositionInPlane(int a, int b, double distanceMm, double angle, bool stopAtTouch = false);
    void PositionInPlaneTo(int a, int b, const PlanePoint& point, bool stopAtTouch = false);
    void MoveZTo(double mm);
    bool ProbeInputOn() const;
    // The last move went down onto the surface's floor, which stands for
    // the part there.
    bool MetTheFloor() const { return moveMetFloor_; }

    // ---- walk steps (DigitizeWalk.cpp) ----
    void WalkStep(int a, int b, int q);
    bool FindOutlineBehind(int a, int b, int q);
    // Ends the pattern where the probe stands, with `why` in the status line.
    void StopWalk(const char* why);
    void WriteSegment();

    // ---- the patterns' parts (DigitizePatterns.cpp) ----
    void WriteHeaders();
    void StartContourBlock();
    void EndContourBlock();
    void WriteRapidLines();
    void FinishDigitizedFiles();
    void SurfaceLine(int along, int across, double startAcross, double endAcross);
    void MultipleLevel(double startLevelMm, double& currentLevelMm, double levelStepMm);
    double InitialAngleRadians() const;

    AxisMoves& Moves() const { return *moves_; }
    MachineWaits& Waits() const { return *waits_; }

    AxisMoves* moves_ = nullptr;
    MachineWaits* waits_ = nullptr;
    ProbingServices* services_ = nullptr;
    std::unique_ptr<DigitizedFileWriter> files_;
    bool patternUnderWay_ = false;
    uint64_t resetCountAtStart_ = 0;
    uint64_t holdCountAtStart_ = 0;
    bool partLost_ = false;
    bool moveMetFloor_ = false;
    // One walk's points.
    PlanePoint firstPoint_, previousPoint_;
    int pointsWritten_ = 0;
};

extern TVDigitize* VDigitize;
