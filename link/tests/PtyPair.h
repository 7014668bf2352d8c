#pragma once
// Test bench for the serial component: a real pseudo-terminal pair whose
// slave is reached through COM<n> links in a temporary program directory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Serial4.h"
#include "ScriptedDialogs.h"

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Makes port n open this pair's slave.
    void LinkPort(int port) const;
    void CloseMaster();  // the far end goes away

    const std::string& Directory() const { return directory_; }
    int Master() const { return master_; }
    int Slave() const { return slave_; }
    void Write(const std::string& bytes) const;
    // Reads exactly `count` bytes; fewer when nothing comes for 5 s.
    std::string Read(size_t count) const;

private:
    std::string directory_;
    int master_ = -1;
    int slave_ = -1;  // kept open, as the simulated controller does
};

// The output speed of a terminal, also for rates outside the termios
// constants (TermiosSpeed.cpp).
unsigned OutputBaudRate(int fd);

// The string of the given byte values.
std::string Bytes(std::initializer_list<int> values);

// Runs the window thread's event loop until `done` or a 5 s bound.
bool PumpUntil(const std::function<bool()>& done);
// Runs the window thread's event loop for `ms` milliseconds.
void PumpFor(int ms);

// A component on port 3 of a fresh pty pair, dialogs recorded, the test's
// thread marked as the window thread.
class SerialFixture : public ::testing::Test {
protected:
    static constexpr int kPort = 3;

    SerialFixture();
    ~SerialFixture() override;

    void Open();
    std::vector<std::string> DialogTexts() const;
    // Waits until the component sees `count` waiting input bytes.
    bool WaitForRxWaiting(int count);

    ScriptedDialogs dialogs;
    PtyPair pty;
    std::unique_ptr<TSerial> serial = std::make_unique<TSerial>();
};
