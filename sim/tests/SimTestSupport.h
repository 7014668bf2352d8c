#pragma once
// Frames as the console writes them, readers of the controller's answers,
// and a console-side client on the terminal side of the pseudo-terminal.
#include <array>
#include <cstdint>
#include <string>

#include "ControllerModel.h"

namespace simtest {

std::string Bytes(std::initializer_list<int> bytes);
std::string CommandFrame(int port, int command);
std::string DataWordFrame(int port, int word);
std::string DataLongFrame(int port, int32_t value);
std::string ReadLongFrame(int port, int command);
std::string ReadPortFrame(int port);
std::string DirectModeFrame(bool on);

struct AxisOrder {
    int32_t speed = 0;
    int32_t target = 0;
};
// Outputs: the servo-enable bit on, as the console sends it while connected:
// the axes move only then.
std::string StatusFrame(const std::array<AxisOrder, 4>& axes, int outputs = 0x01);

struct StatusAnswer {
    std::array<int32_t, 4> first{}, second{};
    std::array<uint8_t, 4> status{};
    uint8_t a = 0, b = 0, c = 0;
};
// Checks length and checksum (gtest failures) and decodes.
StatusAnswer DecodeStatus(const std::string& answer);

// Sends status frames with these orders until `done` or `limit` exchanges.
template <typename Done>
int ExchangeUntil(sim::ControllerModel& model, const std::array<AxisOrder, 4>& axes, Done done, int limit = 10000) {
    for (int i = 1; i <= limit; ++i) {
        if (done(DecodeStatus(model.HandleFrame(StatusFrame(axes))))) return i;
    }
    return -1;
}

// The console's side of the line: opens the terminal side raw.
class LineClient {
public:
    explicit LineClient(const std::string& path);
    ~LineClient();
    bool IsOpen() const { return fd_ >= 0; }
    void Send(const std::string& frame);
    // Reads until `expected` bytes arrived or `timeout_ms` passed.
    std::string Receive(std::size_t expected, int timeout_ms = 2000);
    // Whether any byte is waiting right now.
    bool AnythingWaiting(int timeout_ms = 0);
    // Whether the far end has gone (the terminal hung up), waiting up to `timeout_ms`.
    bool HungUp(int timeout_ms = 0);
    // A write and the first chunk read back, as the console's reader takes it.
    std::string Exchange(const std::string& frame, std::size_t expected);
    void Close();

private:
    int fd_ = -1;
};

// A fresh temporary directory, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

bool FileExists(const std::string& path);  // without following links
std::string LinkTarget(const std::string& path);

}  // namespace simtest
