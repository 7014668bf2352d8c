#pragma once
// The answer a dialog gives when nobody chooses: OK, else Yes, Cancel, No,
// Abort, Retry, Ignore, whichever the button set offers first.
#include "DialogService.h"

ModalResult DefaultAnswer(unsigned buttons);
