#pragma once
// The spindle and the switched outputs as the console commands them: the
// output byte that every status exchange sends, whether the spindle turns,
// its speed and the speed byte owed to the controller, and the motors-off
// frames owed after a disconnect. The output switches, the spindle-speed
// commands and the disconnect change them; the machine cycle sends what is
// owed.
#include <cstdint>

class ConsoleOutputs {
public:
    // ---- the output byte (OutputBit) ----
    uint8_t Byte() const { return byte_; }
    // For the one status exchange the machine cycle builds.
    const uint8_t& ByteField() const { return byte_; }
    void SwitchOn(uint8_t bits) { byte_ |= bits; }
    void SwitchOff(uint8_t bits) { byte_ &= static_cast<uint8_t>(~bits); }
    // The disconnect: every output off, the servos too.
    void AllOff() { byte_ = 0; }
    // The byte as a test or a replay sets it up.
    void SetByte(uint8_t byte) { byte_ = byte; }

    // ---- the spindle ----
    bool SpindleOn() const { return spindleOn_; }
    void NoteSpindleOn() { spindleOn_ = true; }
    void NoteSpindleOff() { spindleOn_ = false; }
    // rpm; stepping it shows it and sends nothing.
    double SpindleSpeed() const { return spindleSpeed_; }
    void StepSpindleSpeed(double rpm) { spindleSpeed_ = rpm; }
    // The speed taken: its byte goes out with the next machine cycle.
    void TakeSpindleSpeed(double rpm, uint8_t speedByte);
    uint8_t SpindleSpeedByte() const { return spindleSpeedByte_; }
    bool SpindleSpeedOwed() const { return spindleSpeedOwed_; }
    void SpindleSpeedSent() { spindleSpeedOwed_ = false; }

    // ---- motors off ----
    bool MotorsOffOwed() const { return motorsOffOwed_; }
    void OweMotorsOff() { motorsOffOwed_ = true; }
    void MotorsOffSent() { motorsOffOwed_ = false; }

private:
    uint8_t byte_ = 0;
    bool spindleOn_ = false;
    double spindleSpeed_ = 0;
    uint8_t spindleSpeedByte_ = 0;
    bool spindleSpeedOwed_ = false;
    bool motorsOffOwed_ = false;
};

inline void ConsoleOutputs::TakeSpindleSpeed(double rpm, uint8_t speedByte) {
    spindleSpeed_ = rpm;
    spindleSpeedByte_ = speedByte;
    spindleSpeedOwed_ = true;
}
