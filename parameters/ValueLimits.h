#pragma once
// What a parameter's number must be for the machine to work with it: a
// speed, acceleration or feed limit of 0 or below stops nothing and moves
// nowhere (or backwards), a gain wider than the chip's 16-bit word is cut to
// its low bits, an offset whose steps leave the 32-bit range wraps the axis
// target. The parameter file's reader and the windows refuse such a value
// (the reader keeps the key's default); where 0 means something, 0 stays.
#include <cstdint>
#include <optional>
#include <string>

struct TParameters;

struct ValueLimits {
    enum class Lowest { Any, Zero, AboveZero, One };
    Lowest lowest = Lowest::Any;
    // The largest value the controller's word takes; none beyond the type.
    std::optional<int64_t> highest;
    // The value is millimetres on this axis (0..3, X..A): times the axis's
    // steps per millimetre it must fit the 32-bit step range. -1: not a length.
    int stepsOfAxis = -1;
    // A direction multiplies a count of steps: only -1 and 1 keep its size,
    // and 0 only where it means "none" (an axis not fitted, a key that jogs
    // nothing).
    enum class Direction { No, OrNone, Only };
    Direction direction = Direction::No;

    bool Any() const { return lowest != Lowest::Any || highest || stepsOfAxis >= 0 || direction != Direction::No; }
};

// The 16-bit data word of the axis chips (gains).
constexpr int64_t kChipWordHighest = 0xFFFF;

inline ValueLimits AboveZero() { return {ValueLimits::Lowest::AboveZero, std::nullopt, -1}; }
// Steps per millimetre: at least one, and one millimetre must fit the step range.
inline ValueLimits StepCount() { return {ValueLimits::Lowest::One, int64_t{0x7FFFFFFF}, -1}; }
inline ValueLimits ZeroOrAbove() { return {ValueLimits::Lowest::Zero, std::nullopt, -1}; }
inline ValueLimits DirectionOrNone() { return {ValueLimits::Lowest::Any, std::nullopt, -1, ValueLimits::Direction::OrNone}; }
inline ValueLimits DirectionOnly() { return {ValueLimits::Lowest::Any, std::nullopt, -1, ValueLimits::Direction::Only}; }
inline ValueLimits ChipWord() { return {ValueLimits::Lowest::Zero, kChipWordHighest, -1}; }
inline ValueLimits StepsOfAxis(int axis) { return {ValueLimits::Lowest::Any, std::nullopt, axis}; }

// Why `value` breaks the limits ("must be above 0"), "" when it keeps them.
// `model` gives the steps per millimetre of an axis.
std::string LimitsRefusal(const ValueLimits& limits, long double value, const TParameters& model);
