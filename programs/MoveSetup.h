#pragma once
// The arithmetic of the move set-ups, apart from the machine state so that it
// can be checked on its own: velocity words, the feed split over the axes and
// the overrides as the moves use them.
#include <chrono>
#include <cstdint>

#include "ParameterModel.h"

class OperatorSettings;

// Override limits of the operator's settings: the feed override goes up to
// 1000 %, the rapid override up to 100 %; neither below 0.
constexpr int32_t kMaxFeedOverridePercent = 1000;
constexpr int32_t kMaxRapidOverridePercent = 100;
int32_t FeedOverridePercent(const OperatorSettings& machine);
int32_t RapidOverridePercent(const OperatorSettings& machine);

// round(0.3 x steps/mm x override x Max_G00_Vel / 100).
int32_t RapidSpeedWord(double stepsPerMm, int32_t rapidPercent, int32_t maxG00Vel);

// The feed speed word of each axis: round(override x 0.3 x feed x delta /
// (L x 100)) with delta in the axis's steps and L the path length in mm,
// each axis's delta over its steps per mm (1e-8 when it is 0), so that the
// axis runs its share of the feed whatever its steps per mm; a word of 0
// becomes 10000. Only axes marked present count and get a word.
void FeedSpeedWords(const int64_t deltaSteps[kAxisCount], const double stepsPerMm[kAxisCount],
                    const bool present[kAxisCount], int32_t feedPercent, double feedMmPerMin,
                    int32_t speedOut[kAxisCount]);

// A block feed is accepted when its speed words fit the controller's 32-bit
// word: override x 0.3 x steps per mm x feed / 100 is the largest word the
// split can give, on the axis of most steps per mm.
bool FeedSpeedFits(double feedMmPerMin, int32_t feedPercent, double largestStepsPerMm);

// The local date and time as a day count from 30 December 1899, the time of
// day as its fraction.
double LocalDateTimeDays();
// The same at a given instant.
double LocalDateTimeDays(std::chrono::system_clock::time_point now);
