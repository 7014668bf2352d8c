#pragma once
// The digitizing window, as far as the console reaches it: its stored
// settings, which the parameter file fills, and the running flags of its
// walks, which the machine cycle reads and Reset clears.
#include "Controls.h"
#include "ParameterModel.h"

class TVDigitize : public TForm {
public:
    TVDigitize() : TForm("VDigitize", "VDigitize") {}

    TDigitizeSettings Settings;
    bool ContourRunning = false;
    bool SurfaceRunning = false;
    bool MultipleRunning = false;
    double ZminLevel = 0;  // mm: floor of the running surface pattern
};

extern TVDigitize* VDigitize;
