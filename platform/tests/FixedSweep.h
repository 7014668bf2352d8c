#pragma once
// A fixed pseudo-random sequence for the tests' sweeps (xorshift64): the same
// values on every run and machine, so a failing value can be found again.
#include <cstdint>

class FixedSweep {
public:
    explicit FixedSweep(uint64_t seed) : state_(seed) {}

    uint64_t operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

private:
    uint64_t state_;
};
