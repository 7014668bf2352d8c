#pragma once
// Windows that the console creates at start-up but that hold nothing the
// start-up, the machine cycle, Connect or Reset touch yet: the digitizer's
// main form. Its controls come with the work that uses them. The per-axis
// dialog, the I/O test window and the serial test window have files of
// their own.
#include "Controls.h"
#include "SerialTestWindow.h"
#include "VParameters_Axis.h"
#include "Vtest.h"
