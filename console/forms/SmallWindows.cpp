#include "SmallWindows.h"

#include "VDigitize.h"

TVIsometric* VIsometric = nullptr;
TVDigitize* VDigitize = nullptr;
