#pragma once
// Windows that the console creates at start-up but that hold nothing the
// start-up, the machine cycle, Connect or Reset touch yet: the per-axis
// dialog, the isometric view and the digitizer's main form. Their controls
// come with the work that uses them. The I/O test window and the serial test
// window have files of their own.
#include "Controls.h"
#include "SerialTestWindow.h"
#include "Vtest.h"

class TVParameters_Axis : public TForm {
public:
    TVParameters_Axis() : TForm("VParameters_Axis", "VParameters_Axis") {}
};

class TVIsometric : public TForm {
public:
    TVIsometric() : TForm("VIsometric", "VIsometric") {}
};

extern TVParameters_Axis* VParameters_Axis;
extern TVIsometric* VIsometric;
