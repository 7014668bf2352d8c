/*
 * Stores the main window's view settings and notifies the layout through the registered callbacks.
 */
#include "ConsoleViews.h"

void ConsoleViews::SetColors(TColor window, TColor connectStatus) {
    windowColor_ = window;
    connectStatusColor_ = connectStatus;
    if (colorsChanged_) colorsChanged_();
}

void ConsoleViews::SetLinkLabelColors(TColor connect, TColor disconect) {
    labelConnectColor_ = connect;
    labelDisconectColor_ = disconect;
    if (colorsChanged_) colorsChanged_();
}

void ConsoleViews::TakePositionFormat(const std::string& format) {
    // The layout is told even when an empty format kept the old one.
    if (!format.empty()) positionFormat_ = format;
    if (positionFormatChanged_) positionFormatChanged_();
}

bool ConsoleViews::TestByteChanged(int index, int32_t byte) {
    // An index never shown holds no value, so the first byte it receives always counts as changed.
    if (shownTestBytes_[index] == byte) return false;
    shownTestBytes_[index] = byte;
    return true;
}

long double ConsoleViews::TakeTenCyclesMs(double nowDays) {
    // Converts days to ms. For example, 0.0000058 days since the stamp gives 0.0000058 × 86400000
    // ≈ 501 ms for the ten cycles.
    const long double ms = (static_cast<long double>(nowDays) - cycleStamp_) * 86400000.0L;
    cycleStamp_ = nowDays;
    cycleCount_ = 0;
    return ms;
}
