#pragma once
// Helpers of the jogging and homing end-to-end tests: frames written out
// from the controller's command table, the axis fields of a status frame,
// and a watcher that acts from inside the console's nested loops.
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimulatedMachine.h"
#include "WireBytes.h"

namespace jogtest {

inline std::string Command(int axis, int command) {
    return {'e', static_cast<char>(2 * axis), static_cast<char>(command)};
}
inline std::string DataWord(int axis, int word) {
    return {'f', static_cast<char>(2 * axis + 1), static_cast<char>((word >> 8) & 0xFF), static_cast<char>(word & 0xFF)};
}
inline std::string ReadLong(int axis, int command) {
    return {'n', static_cast<char>(2 * axis), static_cast<char>(command)};
}
inline std::string DirectOn() { return Hex("03 00 01"); }
inline std::string DirectOff() { return Hex("03 00 00"); }

// A status frame's speed word and chip target of one axis.
struct StatusAxis {
    int32_t speed;
    int32_t chipTarget;
};
inline StatusAxis StatusAxisOf(const std::string& frame, int axis) {
    const std::size_t at = 3 + 10 * static_cast<std::size_t>(axis);
    return {sim::Int32At(frame, at), sim::Int32At(frame, at + 4)};
}

// The status frames in the log.
inline std::vector<std::string> StatusFrames(const std::vector<std::string>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) {
        if (!f.empty() && static_cast<uint8_t>(f[0]) == sim::StatusStart) out.push_back(f);
    }
    return out;
}

// Runs `check` on every pass of the event loop, also inside the console's
// own nested loops (every machine cycle ends by processing messages), until
// it returns true once.
class Watcher {
public:
    explicit Watcher(std::function<bool()> check) : check_(std::move(check)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (check_()) timer_.stop();
        });
        timer_.start();
    }
    bool Done() const { return !timer_.isActive(); }

private:
    std::function<bool()> check_;
    QTimer timer_;
};

}  // namespace jogtest
