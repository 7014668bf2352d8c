#include "SmallWindows.h"

#include "VDigitize.h"

TVtest* Vtest = nullptr;
TVParameters_Axis* VParameters_Axis = nullptr;
TVIsometric* VIsometric = nullptr;
TMain* Main = nullptr;
TVDigitize* VDigitize = nullptr;
