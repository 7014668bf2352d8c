/*
 * Steps a tool's place along its row from tool 1's place, adding the row offset in the second row.
 */
#include "RackPlace.h"

#include "CheckedMath.h"

RackXY RackPlace(const ToolRack& rack, int32_t tool, long double convertX, long double convertY) {
    const bool firstRow = tool <= rack.firstRowPlaces;
    // With 5 first-row places, tool 7 is one pitch past the second row's first place.
    const long double place = firstRow ? int64_t{tool} - 1 : int64_t{tool} - rack.firstRowPlaces - 1;
    RackXY xy{CheckedDiv(rack.homeX, convertX) + CheckedDiv(place * rack.pitchX, convertX),
              CheckedDiv(rack.homeY, convertY) + CheckedDiv(place * rack.pitchY, convertY)};
    if (!firstRow) {
        xy.x += CheckedDiv(rack.rowX, convertX);
        xy.y += CheckedDiv(rack.rowY, convertY);
    }
    return xy;
}
