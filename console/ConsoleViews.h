#pragma once
// What the main window shows beyond its controls' own texts: the colours of
// the window and of the link labels, the format of the position labels, the
// bytes the test window's bit texts show, and the machine cycle's time. The
// console's handlers set them; the Qt layout reads them and is told when the
// colours or the format changed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Canvas.h"
#include "ParameterModel.h"

class ConsoleViews {
public:
    // ---- colours, 0xRRGGBB ----
    TColor WindowColor() const { return windowColor_; }
    TColor ConnectStatusColor() const { return connectStatusColor_; }
    // The earlier edition's link labels "Connect" and "Disconect".
    TColor LabelConnectColor() const { return labelConnectColor_; }
    TColor LabelDisconectColor() const { return labelDisconectColor_; }
    // Each tells the layout (WhenColorsChange).
    void SetColors(TColor window, TColor connectStatus);
    void SetLinkLabelColors(TColor connect, TColor disconect);
    void WhenColorsChange(std::function<void()> changed) { colorsChanged_ = std::move(changed); }

    // ---- the position labels ----
    // "#.000" and the like; empty before the first Reset.
    const std::string& PositionFormat() const { return positionFormat_; }
    // A Reset's format from the parameters; an empty one (decimal places out
    // of range) keeps the one before. The layout is told either way.
    void TakePositionFormat(const std::string& format);
    void WhenPositionFormatChanges(std::function<void()> changed) { positionFormatChanged_ = std::move(changed); }

    // ---- the test window ----
    // The port bytes (inputs A to C, the outputs), then each axis's status.
    static constexpr int kTestPortBytes = 4;
    static constexpr int kTestBytes = kTestPortBytes + kAxisCount;
    // True when the byte differs from the one its text shows (none before
    // the first refresh), which it then shows: a text is made again only for
    // a byte that changed.
    bool TestByteChanged(int index, int32_t byte);

    // ---- the machine cycle's time ----
    // Every tenth cycle shows the mean time per cycle over the last ten.
    bool CycleTimeDue() const { return cycleCount_ >= kCyclesPerShownTime; }
    // The ms since the last ten began (`nowDays` on the monotonic clock);
    // the next ten begin now.
    long double TakeTenCyclesMs(double nowDays);
    void CountCycle() { ++cycleCount_; }
    int32_t CyclesCounted() const { return cycleCount_; }
    // The count of the ten begins again here (a test counts cycles by it).
    void CountCyclesAfresh() { cycleCount_ = 0; }
    // The next cycle shows the time and begins the next ten.
    void ShowCycleTimeAtNextCycle() { cycleCount_ = kCyclesPerShownTime; }

private:
    static constexpr int32_t kCyclesPerShownTime = 10;

    TColor windowColor_ = clLime;
    TColor connectStatusColor_ = clRed;
    TColor labelConnectColor_ = clBlack;
    TColor labelDisconectColor_ = clRed;
    std::function<void()> colorsChanged_;
    std::string positionFormat_;
    std::function<void()> positionFormatChanged_;
    std::optional<int32_t> shownTestBytes_[kTestBytes];
    int32_t cycleCount_ = 0;
    double cycleStamp_ = 0;  // monotonic clock, days
};
