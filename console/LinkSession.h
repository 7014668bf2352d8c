#pragma once
// The link session: the serial port the console opened, whether it counts
// itself connected to the controller, the controller's last answers (the
// input bytes and each axis's status byte) and what the machine cycle counts
// of them (link errors, cycles with a position error). Connect and
// disconnect change the connection, the status exchange writes the answers,
// the link-error handler counts the errors; every other part only reads.
#include <cstdint>
#include <memory>

#include "ParameterModel.h"
#include "Serial4.h"

class LinkSession {
public:

    // ---- the port ----
    // A new port in place of the one before; the caller sets it up.
    TSerial& CreatePort();
    void ClosePort() { serial_.reset(); }
    TSerial* Port() const { return serial_.get(); }
    bool PortCreated() const { return serial_ != nullptr; }
    bool PortOpen() const { return serial_ && serial_->GetActive(); }

    // ---- the connection ----
    bool Connected() const { return connected_; }
    void NoteConnected() { connected_ = true; }
    void NoteDisconnected() { connected_ = false; }

    // The integration limit the chip initialisation sends: the connect
    // loads the chips once without and once with it, and a later load (the
    // parameters window's OK) sends what the last connect or hard reset set.
    int32_t IntegrationLimit() const { return integrationLimit_; }
    void SetIntegrationLimit(int32_t limit) { integrationLimit_ = limit; }

    // ---- the controller's answers ----
    int32_t InputA() const { return inputA_; }
    int32_t InputB() const { return inputB_; }
    int32_t InputC() const { return inputC_; }
    uint8_t AxisStatus(int axis) const { return axisStatus_[axis]; }
    // Whether the last frame sent the axis's target with the backlash (the
    // axis moving plus): its answer's positions carry it.
    bool MovingPlus(int axis) const { return movingPlus_[axis]; }
    // The fields the status exchange writes, for the one exchange the
    // machine cycle builds.
    struct ExchangeFields {
        int32_t& inputA;
        int32_t& inputB;
        int32_t& inputC;
        uint8_t (&axisStatus)[kAxisCount];
        bool (&movingPlus)[kAxisCount];
    };
    ExchangeFields FieldsOfTheExchange() { return {inputA_, inputB_, inputC_, axisStatus_, movingPlus_}; }
    // Answers as an exchange would have stored them (a replay, a test).
    void StoreInputA(int32_t inputA) { inputA_ = inputA; }
    void StoreInputB(int32_t inputB) { inputB_ = inputB; }
    void StoreInputC(int32_t inputC) { inputC_ = inputC; }
    void StoreAxisStatus(int axis, uint8_t status) { axisStatus_[axis] = status; }

    // ---- what the machine cycle counts ----
    // A frame without a complete, valid answer.
    void NoteLinkError() { ++linkErrors_; }
    // Link errors since the last call: the machine cycle asks once a cycle.
    bool LinkErrorsSinceLastLook();
    // The axis's answer shows a position error, or does not: cycles in a
    // row with one are counted, from the second on.
    void NotePositionError(int axis, bool error);
    int32_t PositionErrorCycles(int axis) const { return errorCycles_[axis]; }

private:
    std::unique_ptr<TSerial> serial_;
    bool connected_ = false;
    int32_t integrationLimit_ = 0;
    int32_t inputA_ = 0, inputB_ = 0, inputC_ = 0;
    uint8_t axisStatus_[kAxisCount] = {};
    bool movingPlus_[kAxisCount] = {};
    uint64_t linkErrors_ = 0;
    uint64_t linkErrorsLooked_ = 0;
    int32_t errorCycles_[kAxisCount] = {};
    bool errorSeen_[kAxisCount] = {};
};
