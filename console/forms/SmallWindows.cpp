#include "SmallWindows.h"

#include "VDigitize.h"

TVParameters_Axis* VParameters_Axis = nullptr;
TVIsometric* VIsometric = nullptr;
TVDigitize* VDigitize = nullptr;
