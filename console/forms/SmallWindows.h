#pragma once
// Windows that the console creates at start-up but that hold nothing the
// start-up, the machine cycle, Connect or Reset touch yet: the I/O test
// window, the per-axis dialog, the isometric view and the digitizer's main
// form. Their controls come with the work that uses them.
#include "Controls.h"

class TVtest : public TForm {
public:
    TVtest() : TForm("Vtest", "Vtest") {}
};

class TVParameters_Axis : public TForm {
public:
    TVParameters_Axis() : TForm("VParameters_Axis", "VParameters_Axis") {}
};

class TVIsometric : public TForm {
public:
    TVIsometric() : TForm("VIsometric", "VIsometric") {}
};

class TMain : public TForm {
public:
    TMain() : TForm("Main", "Main") {}
};

extern TVtest* Vtest;
extern TVParameters_Axis* VParameters_Axis;
extern TVIsometric* VIsometric;
extern TMain* Main;
