#pragma once
// Assembles messages framed by a start character, an end character and a
// fixed number of trailing characters, one received byte at a time.
#include <cstdint>
#include <string>

struct MessageFraming {
    char start = 2;
    char end = 3;
    uint16_t appendCount = 0;
};

class MessageMachine {
public:
    // True when this byte finished a message; Message() then holds it. A
    // finished message stays until the next start character.
    bool Feed(char c, const MessageFraming& framing);
    const std::string& Message() const { return buffer_; }

private:
    enum State : uint8_t { Idle = 0, InMessage = 1, Appending = 2, Done = 3 };
    bool Finish();

    State state_ = Idle;
    std::string buffer_;
    uint16_t remaining_ = 0;
};
