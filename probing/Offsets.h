#pragma once
// The offsets window: the fixture offset, the work offsets G54 to G58 and the
// tool length, radius, time and variable tables, all as edit texts in program
// units, named after the parameter-file keys that hold them. What is typed
// takes effect only when it is stored (StoreOffsets): normalised, taken into
// the model, written to the parameter file and applied. The window also
// measures work offsets and tool lengths from the machine's position.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "ParameterModel.h"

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

    // ---- the stored tables (program units) ----
    TEdit CommX{this, "CommX"}, CommY{this, "CommY"}, CommZ{this, "CommZ"}, CommA{this, "CommA"};
    TEdit& Fixture(int axis);                 // CommX..CommA, axis 0..3
    TEdit& WorkOffset(int system, int axis);  // G54X..G58A, system 0..4 = G54..G58
    TEdit& Length(int tool);                  // long1..long15
    TEdit& Radius(int tool);                  // rad1..rad15
    TEdit& Time(int tool);                    // Time1..Time15, days
    TEdit& Var(int number);                   // Var1..Var15

    // ---- the probe panel's settings (shown with "Use Sensor") ----
    TPanel Panel3{this, "Panel3"};
    TEdit Feed{&Panel3, "Feed"}, ZDeep{&Panel3, "ZDeep"}, LDist{&Panel3, "LDist"};
    TLabel SensorProgress{this, "SensorProgress"};
    TCheckBox SensorCheck{this, "SensorCheck"};
    // Shows the probe cycle buttons; they come with the probe cycles.
    void ShowProbeControls() {}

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

private:
    using EditTable = std::array<std::unique_ptr<TEdit>, kToolCount + 1>;
    void CreateTables();
    void SetCaptions();
    void BindTransfers();
    void WireHandlers();
    void MeasureWorkOffset(int axis);
    void WriteWorkOffsets(int axis);
    void WriteToolLength();
    void NormaliseStoredEdits();
    void StoreInsideDirectMode();

    std::array<std::array<std::unique_ptr<TEdit>, kAxisCount>, 5> workOffsets_;
    EditTable lengths_, radii_, times_, vars_;
    std::vector<OffsetsEditBinding> bindings_;
};

extern TOffsets* Offsets;
