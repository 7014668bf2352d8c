#pragma once
// The machine's spindle, switched outputs and tool clamp, as the M codes and
// the speed word command them.
#include <cstdint>
#include <string>

enum class SpindleDirection { Forward, Reverse };
// The outputs the M codes switch besides the spindle and the tool clamp.
enum class SwitchedOutput { Coolant, Output6, Relay7, Relay8 };

class SpindleAndOutputs {
public:
    virtual ~SpindleAndOutputs() = default;

    virtual bool SpindleOn() const = 0;
    virtual void StartSpindle(SpindleDirection direction) = 0;
    virtual void StopSpindle() = 0;
    virtual void SwitchOutput(SwitchedOutput output, bool on) = 0;
    virtual void ClampTool() = 0;
    virtual void UnclampTool() = 0;
    // The speed shown in the spindle speed edit, as written.
    virtual void ShowSpindleSpeed(const std::string& rpmText) = 0;
    // The speed the next machine cycle sends, as its byte (255: Max_Spindle_Speed).
    virtual void SetSpindleSpeed(double rpm, uint8_t speedByte) = 0;
};
