#pragma once
// Stand-in for the console's fields that the status exchange reads and
// writes, and a builder of controller answers to the status frame.
#include <string>

#include "AxisStatusExchange.h"
#include "Frames.h"

struct ExchangeFields {
    struct Axis {
        int32_t Speed = 0, Target = 0, Position = 0, OffsetSteps = 0, MachinePosition = 0;
        int32_t Axis_Dir = 1, Backlash = 0;
        bool MovingPlus = false;
        uint8_t AxisStatus = 0;
    };
    Axis Axes[4];
    bool RunningSpeeds = false;
    uint8_t Outputs = 0;
    int32_t InputA = 0, InputB = 0, InputC = 0;

    static ExchangeAxis Refer(Axis& a) {
        return ExchangeAxis{a.Speed,           a.Target,   a.Position, a.OffsetSteps,
                            a.MachinePosition, a.Axis_Dir, a.Backlash, a.MovingPlus,
                            a.AxisStatus};
    }
    AxisExchangeState State() {
        return AxisExchangeState{{Refer(Axes[0]), Refer(Axes[1]), Refer(Axes[2]), Refer(Axes[3])},
                                 RunningSpeeds,
                                 Outputs,
                                 InputA,
                                 InputB,
                                 InputC};
    }
};

// Per axis of a status answer: first and second position and status byte.
struct AxisAnswer {
    int32_t First, Second;
    uint8_t Status;
};

// A 45-byte status answer with a correct checksum.
inline std::string StatusAnswer(const AxisAnswer (&axes)[4], uint8_t a, uint8_t b, uint8_t c) {
    std::string reply(2, '\0');
    for (const AxisAnswer& axis : axes) {
        AppendInt32(reply, axis.First);
        AppendInt32(reply, axis.Second);
        reply += static_cast<char>(axis.Status);
        reply += '\x5A';  // not used by the console
    }
    reply += static_cast<char>(a);
    reply += static_cast<char>(b);
    reply += static_cast<char>(c);
    reply[1] = '\x33';  // not used, but part of the sum
    reply[0] = static_cast<char>(Checksum8(reply, 1, 44));
    return reply;
}

inline std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned v : values) bytes += static_cast<char>(v);
    return bytes;
}
