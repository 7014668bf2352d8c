#pragma once
// The earlier edition's parameter file "Mirenta.ini": the current console's
// keys less the second rack row, the current tool, tools 11 to 15 and the
// probe settings, with defaults of its own. A missing file reads every
// default; no file of another edition is taken over.
#include "ParameterKeyTable.h"

constexpr int kKolvarToolCount = 10;

const ParameterFileLayout& KolvarParameterFileLayout();
