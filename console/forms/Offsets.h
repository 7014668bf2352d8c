#pragma once
// The offsets window, as far as the console's Reset and its command buttons
// reach it. Storing and measuring offsets come with the probing work.
#include "Controls.h"

class TOffsets : public TForm {
public:
    TOffsets();

    // The ticked box marks the active work system.
    TCheckBox CheckBox54{this, "CheckBox54"}, CheckBox55{this, "CheckBox55"},
        CheckBox56{this, "CheckBox56"}, CheckBox57{this, "CheckBox57"}, CheckBox58{this, "CheckBox58"};
    TButton MeasureX{this, "MeasureX"}, MeasureY{this, "MeasureY"}, MeasureZ{this, "MeasureZ"},
        MeasureA{this, "MeasureA"};
    TLabel SensorProgress{this, "SensorProgress"};
    TCheckBox SensorCheck{this, "SensorCheck"};

    TCheckBox* WorkSystemBox(int index);  // 0..4 = G54..G58
    TButton* MeasureButton(int axis);

    // Shows the probe cycle buttons; they come with the probe cycles.
    void ShowProbeControls() {}

    // ---- reached by the block executor and the set-position words ----
    // Fixture offset Z in program units (M98 counts it down) and the values
    // the present position is to take (G92). Storing and measuring are stubs
    // in programs/LaterParts.cpp until the offsets work lands.
    TEdit CommZ{this, "CommZ"};
    TEdit XValue{this, "XValue"}, YValue{this, "YValue"}, ZValue{this, "ZValue"}, AValue{this, "AValue"};
    void StoreOffsets();
    void MeasureXClick();
    void MeasureYClick();
    void MeasureZClick();
    void MeasureAClick();
};

extern TOffsets* Offsets;
