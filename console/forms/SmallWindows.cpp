#include "SmallWindows.h"

#include "VDigitize.h"

TVDigitize* VDigitize = nullptr;
