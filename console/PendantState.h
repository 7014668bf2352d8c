#pragma once
// The pendant keyboard's state between two scans: whether a keyboard tick
// waits for the next machine cycle, whether a scan runs, the last key code,
// the run key waiting for its release, the door as its switch last read,
// and the axis-power check the scan owes to the next cycle.
#include <cstdint>

class PendantState {
public:
    // The keyboard timer raises the tick; the cycle's scan takes it.
    bool TickDue() const { return tickDue_; }
    void Tick() { tickDue_ = true; }
    void TickTaken() { tickDue_ = false; }

    // A scan nested in the waits of a key's action does nothing.
    bool ScanRunning() const { return scanRunning_; }
    void ScanBegins() { scanRunning_ = true; }
    void ScanEnds() { scanRunning_ = false; }

    int32_t LastKeyCode() const { return lastKeyCode_; }
    void NoteKeyCode(int32_t code) { lastKeyCode_ = code; }

    // The run key was pressed: RUN when it is let go (a Reset forgets it).
    bool RunOnRelease() const { return runOnRelease_; }
    void RunWhenReleased() { runOnRelease_ = true; }
    void ForgetRunKey() { runOnRelease_ = false; }

    bool DoorOpen() const { return doorOpen_; }
    void NoteDoorOpen() { doorOpen_ = true; }
    void NoteDoorClosed() { doorOpen_ = false; }

    bool PowerCheckOwed() const { return powerCheckOwed_; }
    void OwePowerCheck() { powerCheckOwed_ = true; }
    void PowerChecked() { powerCheckOwed_ = false; }

private:
    bool tickDue_ = false;
    bool scanRunning_ = false;
    int32_t lastKeyCode_ = 0;
    bool runOnRelease_ = false;
    bool doorOpen_ = false;
    bool powerCheckOwed_ = false;
};
