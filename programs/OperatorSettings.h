#pragma once
// The operator's settings on the main window that a program run follows:
// the feed overrides and the run's check boxes.
#include <cstdint>

class OperatorSettings {
public:
    virtual ~OperatorSettings() = default;

    virtual int32_t CuttingFeedPercent() const = 0;
    virtual int32_t RapidFeedPercent() const = 0;
    virtual bool SingleStepTicked() const = 0;
    virtual bool OptionalStopTicked() const = 0;
    virtual bool BlockSkipTicked() const = 0;
    virtual bool SpindleInterlockTicked() const = 0;
};
