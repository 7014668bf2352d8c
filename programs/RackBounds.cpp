/*
 * Checks tool numbers against the rack's places and words the refusals, the called tool's before
 * the spindle tool's.
 */
#include "RackBounds.h"

#include <algorithm>

namespace {

bool InRack(int32_t tool, int32_t places) { return tool >= 1 && tool <= places; }

std::string PlacesText(int32_t places) {
    if (places < 1) return "the rack has no places";
    if (places == 1) return "place 1";
    return "places 1 to " + std::to_string(places);
}

std::string Refusal(int32_t tool, const char* what, int32_t places) {
    return "Tool " + std::to_string(tool) + what + " is not in the rack: " + PlacesText(places);
}

}  // namespace

int32_t RackPlaceCount(int32_t firstRowPlaces, int32_t secondRowPlaces, int32_t tableTools) {
    // Negative rows count as 0 and the sum is taken in 64 bits before the table cap: rows of 10
    // and 8 with 15 table tools give 15.
    const int64_t rows = int64_t{std::max(firstRowPlaces, 0)} + std::max(secondRowPlaces, 0);
    return static_cast<int32_t>(std::min<int64_t>(rows, std::max(tableTools, 0)));
}

std::string ToolOutsideRack(int32_t tool, int32_t places) {
    if (tool == 0 || InRack(tool, places)) return {};
    return Refusal(tool, "", places);
}

std::string ToolChangeRefusal(int32_t inSpindle, int32_t called, int32_t places) {
    if (std::string refusal = ToolOutsideRack(called, places); !refusal.empty()) return refusal;
    if (ToolOutsideRack(inSpindle, places).empty()) return {};
    return Refusal(inSpindle, " in the spindle", places);
}
