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
};

extern TOffsets* Offsets;
