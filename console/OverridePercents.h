#pragma once
// The operator's feed overrides, in percent: the cutting feed's (1..1000)
// and the rapid moves' (0..100). The override buttons, keys and boxes set
// them; every feed and rapid move, the continuous jog and the rack tool
// change read them.
#include <cstdint>

class OverridePercents {
public:
    int32_t CuttingFeed() const { return cuttingFeed_; }
    void SetCuttingFeed(int32_t percent) { cuttingFeed_ = percent; }
    int32_t Rapid() const { return rapid_; }
    void SetRapid(int32_t percent) { rapid_ = percent; }

private:
    int32_t cuttingFeed_ = 0;
    int32_t rapid_ = 0;
};
