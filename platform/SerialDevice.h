#pragma once
// The serial port calls of the platform, on POSIX termios.
//
// Port number n opens the device that the entry "COM<n>" in the program's
// directory points to (a symbolic link to /dev/ttyUSB0, /dev/serial/by-id/...,
// or a pseudo-terminal). Port 0 and 255 open nothing.
//
// Every call gives 0 on success or an errno value.
#include <cstddef>
#include <cstdint>
#include <string>

// "" for the port numbers that open nothing.
std::string ComPortDevicePath(int port);
// The port's device exists and can be opened now (it is opened and closed).
bool ComPortAvailable(int port);

// strerror, thread-safe.
std::string SystemErrorText(int code);

enum class SerialParity { None, Odd, Even, Mark, Space };
enum class SerialFlowControl { None, RtsCts, DtrDsr, XonXoff };

struct SerialSettings {
    int baudRate = 19200;
    int dataBits = 8;  // 7 or 8
    SerialParity parity = SerialParity::None;
    int stopBits = 1;  // 1 or 2
    bool checkParity = true;
    SerialFlowControl flow = SerialFlowControl::None;
};

// Raw mode with the settings' framing, parity and flow control, built on `t`
// (the rate aside). DTR/DSR output flow control has no termios counterpart
// and is not applied.
struct termios;
void MakeRawTermios(const SerialSettings& settings, termios& t);

enum class ModemLine { Rts, Dtr };

struct ModemInputs {
    bool cts = false;
    bool dsr = false;
    bool rlsd = false;
};

class SerialDevice {
public:
    SerialDevice() = default;
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;
    ~SerialDevice();

    // Exclusive, non-blocking, no controlling terminal. ENOENT for a port
    // that opens nothing.
    int Open(int port);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // MakeRawTermios and the rate.
    int Apply(const SerialSettings& settings);

    // A pseudo-terminal has no modem lines: its refusal counts as done.
    int SetModemLine(ModemLine line, bool on);
    // `available` false (and 0) when the driver has no modem lines.
    int ReadModemInputs(ModemInputs& inputs, bool& available);

    int InputWaiting(int& count);
    int OutputWaiting(int& count);
    int Purge();  // drops pending input and output

    // Never waits: `done` is 0 when nothing is waiting (or no room).
    int Read(uint8_t* buffer, size_t size, size_t& done);
    int Write(const uint8_t* data, size_t size, size_t& done);

private:
    int fd_ = -1;
};

// The standard termios rates need no more than cfsetspeed; the others go
// through Linux's termios2 (SerialBaudRate.cpp, apart because its kernel
// header clashes with <termios.h>).
int SetCustomBaudRate(int fd, int baudRate);
