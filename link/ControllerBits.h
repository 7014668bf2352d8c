#pragma once
// The meaning of the bits and words that travel in the controller's frames:
// the axis status byte and the three input bytes of the status answer, the
// output byte of the status frame, and the control words the console sends
// to the axis chips after a command byte (see Frames.h for the commands).
#include <cstdint>

// Bits of an axis's status byte (the chip's status, one per axis in the
// status answer).
namespace AxisStatusBit {
constexpr uint8_t MoveComplete = 0x04;   // the trajectory has reached its target
constexpr uint8_t IndexCaptured = 0x08;  // the index pulse was captured (homing)
constexpr uint8_t PositionError = 0x20;  // the position error exceeds the flag limit
}  // namespace AxisStatusBit

// Bits of the input byte InputB.
namespace InputBBit {
// The home switch of axis 0..3, low while the switch is reached.
constexpr int32_t HomeSwitch(int axis) { return int32_t{1} << axis; }
constexpr int32_t Probe = 0x10;
constexpr int32_t MachineReady = 0x20;  // input 06
// Bits 6 and 7: the axis the handwheel moves (0 X .. 3 A).
constexpr int WheelAxisShift = 6;
constexpr int WheelAxis(int32_t inputB) { return (inputB >> WheelAxisShift) & 3; }
}  // namespace InputBBit

// The pendant keyboard byte (InputA or InputC, chosen by KeyPort): the key
// code in its high six bits, the handwheel multiplier in its low two.
namespace PendantByte {
constexpr int32_t KeyCodeBits = 0xFC;
constexpr int32_t WheelMultiplierBits = 0x03;  // 0 off, 1 x1, 2 x10, 3 x100
constexpr int32_t NoKeyCode = 0xFC;            // all six key bits high
constexpr int32_t UnreadKeyCode = 0;           // all six low: the port was not read
// The parameter KeyPort names the port the keyboard byte is read from.
constexpr int32_t PortOfInputA = 8;
constexpr int32_t PortOfInputC = 12;
}  // namespace PendantByte

// Bits of the output byte that the status frame sends.
namespace OutputBit {
constexpr uint8_t ServoEnable = 0x01;
constexpr uint8_t Lubrication = 0x02;
constexpr uint8_t Coolant = 0x04;
constexpr uint8_t SpindleForward = 0x08;
constexpr uint8_t SpindleReverse = 0x10;
constexpr uint8_t ToolUnclamp = 0x20;  // output 6
constexpr uint8_t Relay7 = 0x40;
constexpr uint8_t Relay8 = 0x80;
}  // namespace OutputBit

inline void SetBits(uint8_t& outputs, uint8_t bits) { outputs |= bits; }
inline void ClearBits(uint8_t& outputs, uint8_t bits) { outputs &= static_cast<uint8_t>(~bits); }

// Trajectory control words, sent as the data word after AxisCommand::LoadTrajectory.
namespace TrajectoryWord {
constexpr uint16_t AccelerationFollows = 0x0020;  // a data long with the acceleration follows
constexpr uint16_t MotorOff = 0x0100;             // 256
constexpr uint16_t StopAbruptly = 0x0200;         // 512
// The word of a HOLD: 1020 (0x03FC), not the chip's smooth-stop bit 0x0400;
// its abrupt-stop and motor-off bits stop the axis where it stands.
constexpr uint16_t Hold = 1020;
}  // namespace TrajectoryWord

// The filter control word after AxisCommand::LoadFilter: derivative sampling
// interval 1, and all four gains follow (proportional, integral, derivative,
// integration limit).
constexpr uint16_t AllGainsFollowWord = 0x010F;
// Data words after AxisCommand::ResetInterrupts: each 0 bit clears its
// interrupt flag (the flags are the status byte's bits).
namespace InterruptResetWord {
constexpr uint16_t ClearAll = 0;
constexpr uint16_t KeepMoveComplete = AxisStatusBit::MoveComplete;  // 4
}  // namespace InterruptResetWord
// The command byte to ConfigPort once the error limits of every axis are loaded.
constexpr uint8_t ErrorLimitsLoadedCommand = 2;
// The command byte to WheelResetPort that clears the handwheel counter.
constexpr uint8_t ClearWheelCounterCommand = 0;
