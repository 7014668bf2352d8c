#pragma once
// The offsets window: the fixture offset, the work offsets G54 to G58 and the
// tool length, radius, time and variable tables, all as edit texts in program
// units, named after the parameter-file keys that hold them. What is typed
// takes effect only when it is stored (StoreOffsets): normalised, taken into
// the model, written to the parameter file and applied. The window also
// measures work offsets and tool lengths from the machine's position.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "MoveWait.h"
#include "OffsetsEdition.h"
#include "ParameterModel.h"
#include "ProbeFeeds.h"
#include "ProbingServices.h"

class AxisMoves;
class MachineWaits;
struct ParameterKey;

// An edit that the transfers carry between the window and the model: its
// parameter-file key (a real) and the axis whose Convert turns its program
// units into millimetres (kNoUnitAxis: the value has no unit).
constexpr int kNoUnitAxis = -1;
struct OffsetsEditBinding {
    TEdit* edit;
    const ParameterKey* key;
    int unitAxis;
    bool threeDecimals;  // shown with the mask "0.###"
};

class TOffsets : public TForm {
public:
    TOffsets();

    // The machine the probe cycles drive, its axes and its waits, as the
    // interpreter drives them; set once by whoever creates the window.
    void SetMachine(AxisMoves& moves, MachineWaits& waits) {
        moves_ = &moves;
        waits_ = &waits;
    }

    // What the window needs of the console, and its edition's ways: handed
    // over when the console composes its windows.
    void SetServices(ProbingServices& services) { services_ = &services; }
    void SetEdition(const OffsetsEdition& edition) { edition_ = edition; }

    // ---- the stored tables (program units) ----
    TEdit CommX{this, "CommX"}, CommY{this, "CommY"}, CommZ{this, "CommZ"}, CommA{this, "CommA"};
    TEdit& Fixture(int axis);                 // CommX..CommA, axis 0..3
    TEdit& WorkOffset(int system, int axis);  // G54X..G58A, system 0..4 = G54..G58
    TEdit& Length(int tool);                  // long1..long15
    TEdit& Radius(int tool);                  // rad1..rad15
    TEdit& Time(int tool);                    // Time1..Time15, days
    TEdit& Var(int number);                   // Var1..Var15

    // ---- the probe panel (shown with "Use Sensor"; ProbePanel.cpp) ----
    TPanel Panel3{this, "Panel3"};
    TLabel Label54{&Panel3, "Label54"}, Label53{&Panel3, "Label53"};  // "Auto Measure", "Manual Measure"
    // The settings, in program units, with their labels "Feed", "Down Dist"
    // and "Side Dist".
    TLabel Label5{&Panel3, "Label5"}, Label3{&Panel3, "Label3"}, Label32{&Panel3, "Label32"};
    TEdit Feed{&Panel3, "Feed"}, ZDeep{&Panel3, "ZDeep"}, LDist{&Panel3, "LDist"};
    TButton OutCenter{&Panel3, "OutCenter"}, InCenter{&Panel3, "InCenter"};
    TButton PositiveX{&Panel3, "PositiveX"}, NegativeX{&Panel3, "NegativeX"};
    TButton PositiveY{&Panel3, "PositiveY"}, NegativeY{&Panel3, "NegativeY"};
    TButton NegativeZ{&Panel3, "NegativeZ"};
    TLabel SensorProgress{this, "SensorProgress"};  // "Iddle", "In Progress" while a cycle runs
    TCheckBox SensorCheck{this, "SensorCheck"};
    // The 13 controls that a probe cycle hides while it runs.
    void ShowProbeControls();
    void HideProbeControls();
    void SensorCheckClick();
    // The single-side touches and Z (ProbeCycles.cpp), the bore and boss
    // centres (CentreCycles.cpp). SensorNegativeZ is also the touch of the
    // console's tool measuring: true when it ran to its end with its touches.
    void PositiveXClick();
    void NegativeXClick();
    void PositiveYClick();
    void NegativeYClick();
    void NegativeZClick();
    bool SensorNegativeZ();
    void InCenterClick();
    void OutCenterClick();
    // The last touch of a cycle, X Y Z A in program units.
    double CycleTouchPoint[kAxisCount] = {};

    // ---- the probe cycles' moves (ProbeMoves.cpp) ----
    // Each starts no move once the cycle under way has ended (a Reset or a
    // HOLD came during it, or a probing move touched nothing). Positions are
    // work coordinates in millimetres.
    // A probing move of 600 mm in the XY plane at the angle (radians, 0
    // toward +X) at FeedRate, until the probe touches; the touch goes to
    // CycleTouchPoint. A move that touches nothing ends the cycle.
    void ProbeAlong(double angle);
    // A positioning move of every present axis to the point, waited for.
    void MoveToPoint(double x, double y, double z, double a);
    // A probing plunge of Z by the "Down Dist" at the fast feed: true when
    // the probe did not touch.
    bool PlungeZ();

    // ---- work systems ----
    // The ticked box marks the active work system.
    TCheckBox CheckBox54{this, "CheckBox54"}, CheckBox55{this, "CheckBox55"},
        CheckBox56{this, "CheckBox56"}, CheckBox57{this, "CheckBox57"}, CheckBox58{this, "CheckBox58"};
    TButton G54Check{this, "G54Check"}, G55Check{this, "G55Check"}, G56Check{this, "G56Check"},
        G57Check{this, "G57Check"}, G58Check{this, "G58Check"};
    TCheckBox* WorkSystemBox(int index);  // 0..4 = G54..G58
    TButton* SelectButton(int index);
    void G54CheckClick();
    void G55CheckClick();
    void G56CheckClick();
    void G57CheckClick();
    void G58CheckClick();

    // ---- measuring (never stored) ----
    // The values, in program units, that the present position has in the
    // work system; the interpreter's G92 writes them too.
    TEdit XValue{this, "XValue"}, YValue{this, "YValue"}, ZValue{this, "ZValue"}, AValue{this, "AValue"};
    TButton MeasureX{this, "MeasureX"}, MeasureY{this, "MeasureY"}, MeasureZ{this, "MeasureZ"},
        MeasureA{this, "MeasureA"};
    TEdit& MeasureValue(int axis);  // XValue..AValue
    TButton* MeasureButton(int axis);
    // The tool whose length is measured ("1".."15" or "T1".."T15") and the Z
    // reference value in program units.
    TEdit AxisName{this, "AxisName"}, AxisValue{this, "AxisValue"};
    TButton Measure{this, "Measure"};
    void MeasureXClick();
    void MeasureYClick();
    void MeasureZClick();
    void MeasureAClick();
    void MeasureClick();
    void MeasureToolLength();

    // ---- storing ----
    TButton BitBtn1{this, "BitBtn1"};  // OK
    void BitBtn1Click();
    void StoreOffsets();

    // The edits the transfers carry, in their order: long, rad, Var, Time,
    // Comm, G54..G58 (the first kNormalisedEdits, which every store
    // normalises), then ZDeep, LDist, Feed.
    static constexpr int kNormalisedEdits = 84;
    const std::vector<OffsetsEditBinding>& Bindings() const { return bindings_; }
    // The probe settings ZDeep, LDist and Feed are then neither filled from
    // the model nor taken into it: they keep what is typed, for this run.
    void KeepProbeSettingsOutOfTheModel() { bindings_.resize(kNormalisedEdits); }
    // The tables and probe settings into `model`, each times the Convert its
    // axis has in `model` at that moment; a text that is no number stops
    // there with the conversion error (OffsetsTransfers.cpp).
    void TakeTablesInto(TParameters& model) const;
    // The model into the tables and probe settings, in program units.
    void FillTablesFrom(TParameters& model);

private:
    ProbingServices& Services() const { return *services_; }

    using EditTable = std::array<std::unique_ptr<TEdit>, kToolCount + 1>;

    // The probe cycle under way: what it read before it began, its start
    // point S, the reset and hold counters noted then, and whether a probing
    // move of it touched nothing.
    struct RunningProbeCycle {
        uint64_t resetCount = 0;
        uint64_t holdCount = 0;
        bool touchMissing = false;
        ProbeFeeds feeds;
        double start[kAxisCount] = {};  // mm
        double downMm = 0;        // the boss's plunge depth
        double sideStepMm[2] = {};  // the boss's step out along X and along Y
    };
    RunningProbeCycle probeCycle_;
    enum class SlowFeed { Side, Z };
    // Reads and checks every value the cycle needs, then runs its steps in
    // the frame of every cycle: the panel hidden and "In Progress" shown
    // while they run, the panel back and "Iddle" however they end. A value
    // that is not a number, a feed, step or depth not above 0, or a program
    // running refuses the cycle before anything moves. True when the steps
    // ran to their end without the cycle ending early.
    bool RunProbeCycle(SlowFeed slow, bool boss, const std::function<void()>& steps);
    // A Reset or a hold of the axes came since the cycle began, or one of
    // its probing moves touched nothing: it starts no further move.
    bool ProbeCycleEnded() const;
    // "No touch: probe cycle ended" in the status line.
    void ShowNoTouch();
    // Raises the message of the first offset (fixture, work or tool length)
    // that `model` holds beyond its axis's range, alone or as a work offset
    // plus the fixture offset; the edit is named as the window shows it.
    void RefuseOffsetsBeyondTheAxes(const TParameters& model);
    void CreateTables();
    void SetCaptions();
    void BindTransfers();
    void WireHandlers();
    void WireProbePanel();  // captions, design-time visibility and handlers
    void SingleSideTouch(int side);
    void PlungeAndTouchZ(double feed);
    void TakeTouch(MoveWaitEnd end);
    double BossFaceTouch(int face, const double centre[2]);
    void MeasureWorkOffset(int axis);
    void WriteWorkOffsets(int axis);
    void WriteToolLength();
    void NormaliseStoredEdits();
    void StoreInsideDirectMode();

    AxisMoves& Moves() const { return *moves_; }
    MachineWaits& Waits() const { return *waits_; }

    AxisMoves* moves_ = nullptr;
    MachineWaits* waits_ = nullptr;
    std::array<std::array<std::unique_ptr<TEdit>, kAxisCount>, kWorkSystemCount> workOffsets_;
    EditTable lengths_, radii_, times_, vars_;
    std::vector<OffsetsEditBinding> bindings_;
    ProbingServices* services_ = nullptr;
    OffsetsEdition edition_;
};

extern TOffsets* Offsets;
