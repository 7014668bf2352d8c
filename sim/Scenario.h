#pragma once
// The scenario file: an INI file with the machine settings and the timed
// input changes of one simulated session. Every setting it holds is also a
// member of ControllerModel.
//
//   [Machine]    TimeStepMs
//   [Axis_0]..[Axis_3]
//                StepsPerMm, PowerOnSteps, HomeSwitchSteps (fits a switch),
//                HomeSwitchSide (+1 / -1), IndexPitchSteps, IndexOffsetSteps
//   [Inputs]     InputA, InputC, MachineReady, WheelAxis
//   [Pendant]    KeyPort, Key, Multiplier, DoorCode, DoorClosed
//   [Solid1]..   Type = flat | box | boss | bore | sensor, and in mm
//                X1 X2 Y1 Y2 Z1 Z2 (box), CenterX CenterY Radius,
//                Top, Bottom (boss), Depth (bore)
//   [Change1]..  Exchange (1 = first status exchange) or AtMs (controller
//                time), and any of InputA, InputC, Key, Multiplier,
//                WheelAxis, DoorClosed, MachineReady, WheelCounts,
//                Stall_0..Stall_3
// Numbered sections are read from 1 up to the first one missing.
#include <string>

#include "ControllerModel.h"

namespace sim {

// Applies the file to the model. False, with the reason in `error`, when the
// file is missing or holds a value the model cannot take.
bool LoadScenario(const std::string& path, ControllerModel& model, std::string& error);

}  // namespace sim
