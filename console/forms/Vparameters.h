#pragma once
// The parameters window, as far as the console's Reset reaches it: the unit
// label. The edits and their transfers come with the parameters window.
#include "Controls.h"

class TVparameters : public TForm {
public:
    TVparameters();

    TLabel Units{this, "Units"};
};

extern TVparameters* Vparameters;
