#pragma once
// Windows that the console creates at start-up but that hold nothing the
// start-up, the machine cycle, Connect or Reset touch yet: the digitizer's
// main form. Its controls come with the work that uses them. The I/O test
// window and the serial test window have files of their own; the per-axis
// dialog lives with the parameters.
#include "Controls.h"
#include "SerialTestWindow.h"
#include "Vtest.h"
