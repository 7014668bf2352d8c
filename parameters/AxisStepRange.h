#pragma once
// The controller counts every axis position, and takes every target, as a
// signed 32-bit number of steps. A sum of steps (a target plus the offsets in
// force) is worked out in 64 bits and must land inside that range: wrapped,
// it would send the axis the wrong way.
#include <cstdint>
#include <limits>
#include <optional>

constexpr int64_t kLowestAxisStep = std::numeric_limits<int32_t>::min();
constexpr int64_t kHighestAxisStep = std::numeric_limits<int32_t>::max();

inline bool FitsAxisRange(int64_t steps) { return steps >= kLowestAxisStep && steps <= kHighestAxisStep; }

// Steps as every conversion rounds them (to the nearest, an exact half to the
// even neighbour); none when they are no number or do not fit the range.
std::optional<int32_t> StepsInAxisRange(long double steps);
