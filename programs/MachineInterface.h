#pragma once
// The machine as the interpreter window is handed it: every role at once.
// Each part of the interpreter and every other caller names the roles it
// uses (a move set-up the axes and the operator's settings, a probe cycle
// the axes and the waits), so that a test fake implements only those. The
// console implements every role on its machine state and windows
// (ConsoleMachine); the interpreter's tests put a recording machine in its
// place.
//
// Work that needs more of the machine adds its calls to the role they belong
// to, and to the implementations of that role.
#include "AxisMoves.h"
#include "MachineWaits.h"
#include "OffsetsAndTools.h"
#include "OperatorMessages.h"
#include "OperatorSettings.h"
#include "ProgramRunControl.h"
#include "SpindleAndOutputs.h"

class MachineInterface : public AxisMoves,
                         public SpindleAndOutputs,
                         public OffsetsAndTools,
                         public MachineWaits,
                         public OperatorSettings,
                         public OperatorMessages,
                         public ProgramRunControl {};
