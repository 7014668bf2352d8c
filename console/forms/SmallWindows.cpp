#include "SmallWindows.h"

