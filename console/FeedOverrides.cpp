// The cutting-feed and rapid overrides in percent: stepped by ten with the
// "<" and ">" buttons and the menu keys F9 to F12, or typed and taken by
// their set buttons. The move set-up reads them at the next move; nothing is
// sent here.
#include <algorithm>

#include "ControlUnit.h"
#include "NumberText.h"

namespace {

constexpr int32_t kOverrideStep = 10;
constexpr int32_t kLeastCuttingFeed = 1;
constexpr int32_t kMostCuttingFeed = 1000;
constexpr int32_t kLeastRapidFeed = 0;
constexpr int32_t kMostRapidFeed = 100;

// The typed percentage: a number outside the limits is replaced by the
// limit in the box; then the box must hold an integer. A text that is no
// number, or a fraction within the limits, raises the conversion error and
// changes nothing.
int32_t TypedPercent(TEdit& box, int32_t least, int32_t most) {
    const double typed = StrToFloat(box.Text());
    if (typed > most) box.SetText(IntToStr(most));
    else if (typed < least) box.SetText(IntToStr(least));
    return StrToInt(box.Text());
}

}  // namespace

void TControl_Unit::WireFeedOverrideControls() {
    F9_Button.OnClick = [this](TComponent&) { DecreaseCutFeed(); };
    F10_Button.OnClick = [this](TComponent&) { IncreaseCutFeed(); };
    F11_Button.OnClick = [this](TComponent&) { DecreaseRapidFeed(); };
    F12_Button.OnClick = [this](TComponent&) { IncreaseRapidFeed(); };
    CuttingFeedSET.SetHint("Set cutting feed %");
    CuttingFeedSET.OnClick = [this](TComponent&) { CuttingFeedSETClick(); };
    RapidFeedSET.SetHint("Set rapid feed %");
    RapidFeedSET.OnClick = [this](TComponent&) { RapidFeedSETClick(); };
}

void TControl_Unit::IncreaseCutFeed() {
    Overrides.SetCuttingFeed(std::min(Overrides.CuttingFeed() + kOverrideStep, kMostCuttingFeed));
    Tcutting_feed.SetText(IntToStr(Overrides.CuttingFeed()));
    Edition.AfterOverrideStep(*this, false);
}

// Below 10 the next step down is 1, the least feed: ..., 20, 10, 1.
void TControl_Unit::DecreaseCutFeed() {
    Overrides.SetCuttingFeed(Overrides.CuttingFeed() - kOverrideStep);
    if (Overrides.CuttingFeed() < kOverrideStep) Overrides.SetCuttingFeed(kLeastCuttingFeed);
    Tcutting_feed.SetText(IntToStr(Overrides.CuttingFeed()));
    Edition.AfterOverrideStep(*this, false);
}

void TControl_Unit::IncreaseRapidFeed() {
    Overrides.SetRapid(std::min(Overrides.Rapid() + kOverrideStep, kMostRapidFeed));
    TRapid_feed.SetText(IntToStr(Overrides.Rapid()));
    Edition.AfterOverrideStep(*this, true);
}

void TControl_Unit::DecreaseRapidFeed() {
    Overrides.SetRapid(std::max(Overrides.Rapid() - kOverrideStep, kLeastRapidFeed));
    TRapid_feed.SetText(IntToStr(Overrides.Rapid()));
    Edition.AfterOverrideStep(*this, true);
}

void TControl_Unit::CuttingFeedSETClick() {
    Overrides.SetCuttingFeed(TypedPercent(Tcutting_feed, kLeastCuttingFeed, kMostCuttingFeed));
}

void TControl_Unit::RapidFeedSETClick() {
    Overrides.SetRapid(TypedPercent(TRapid_feed, kLeastRapidFeed, kMostRapidFeed));
}
