/*
 * Converts Feed and the manual velocity from program units into whole millimetres per minute,
 * after scaling by X's Convert.
 */
#include "ProbeFeeds.h"

#include "NumberText.h"
#include "Rounding.h"

namespace {

double WholeMmPerMin(long double value) { return static_cast<double>(RoundHalfEven(value)); }

}  // namespace

ProbeFeeds ReadProbeFeeds(const std::string& feedText, const std::string& manualVelocityText, double convertX) {
    const long double feedMm = static_cast<long double>(StrToFloat(feedText)) * convertX;
    ProbeFeeds feeds;
    feeds.fast = WholeMmPerMin(feedMm);
    // Feed 25 at Convert 1: slowSide 2.5 rounds to 2.
    feeds.slowSide = WholeMmPerMin(feedMm / 10);
    feeds.slowZ = WholeMmPerMin(feedMm / 20);
    feeds.positioning = WholeMmPerMin(static_cast<long double>(StrToFloat(manualVelocityText)) * convertX);
    return feeds;
}
