#include "Vparameters.h"

TVparameters* Vparameters = nullptr;

TVparameters::TVparameters() : TForm("Vparameters", "Vparameters") { Units.SetCaption("Metric"); }
