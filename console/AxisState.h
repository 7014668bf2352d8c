#pragma once
// The runtime record of one axis. Positions and targets are encoder steps.
// The labels and buttons belong to the main window; the record only points
// at them.
#include <cstdint>

#include "ShownPosition.h"

class TLabel;
class TButton;

struct TAxisState {
    bool Present = false;
    int32_t Speed = 0;            // velocity word sent with the next status exchange
    int32_t Position = 0;         // work position: controller position minus OffsetSteps
    int32_t Target = 0;           // commanded target, work coordinates
    int32_t OffsetSteps = 0;      // active work offset
    int32_t EndTarget = 0;        // end point of the current move
    int32_t MachinePosition = 0;
    TLabel* WorkLabel = nullptr;     // column "Work"
    TLabel* ErrorLabel = nullptr;    // column "Error"
    TLabel* MachineLabel = nullptr;  // column "Machine"
    ShownPosition WorkShown, ErrorShown, MachineShown;  // what the three labels show
    bool Homed = false;
    TButton* JogPlusButton = nullptr;
    TButton* JogMinusButton = nullptr;
    int32_t JogHeld = 0;  // +1 or -1 while a jog button is held
};
