/*
 * Sets the offsets window's captions and hints and maps indexes to its controls. G54's box starts
 * ticked, so G54 counts as the active work system until another is selected.
 */
#include "Offsets.h"

TOffsets* Offsets = nullptr;

TOffsets::TOffsets() : TForm("Offsets", "Offsets") {
    const char* systems[] = {"G54", "G55", "G56", "G57", "G58"};
    for (int i = 0; i < 5; ++i) WorkSystemBox(i)->SetCaption(systems[i]);
    CheckBox54.SetChecked(true);
    const char* axes[] = {"X", "Y", "Z", "A"};
    for (int n = 0; n < 4; ++n) {
        MeasureButton(n)->SetCaption(std::string("Measure ") + axes[n]);
        MeasureButton(n)->SetHint(std::string("Measure ") + axes[n] + " position on your Work coordinate");
    }
    SensorProgress.SetCaption("Iddle");
    SensorCheck.SetCaption("Use Sensor");
}

TCheckBox* TOffsets::WorkSystemBox(int index) {
    TCheckBox* boxes[] = {&CheckBox54, &CheckBox55, &CheckBox56, &CheckBox57, &CheckBox58};
    return boxes[index];
}

// Axis 0..3 is X, Y, Z, A in order, matching the constructor's captions; no other axis has a
// button.
TButton* TOffsets::MeasureButton(int axis) {
    TButton* buttons[] = {&MeasureX, &MeasureY, &MeasureZ, &MeasureA};
    return buttons[axis];
}
