#pragma once
// Which tool numbers a tool change may name: tool 0 (no tool) and the rack's
// places, 1 to the places of both rows, never past the tool tables. A rack
// tool change (GET, M6) checks the tool in the spindle and the one called
// before anything moves or switches: a number outside would send the axes to
// a place the rack does not have, or put a tool "back" that was never there.
#include <cstdint>
#include <string>

// The rack's last place: the rows' places (a negative row holds none), at
// most `tableTools`.
int32_t RackPlaceCount(int32_t firstRowPlaces, int32_t secondRowPlaces, int32_t tableTools);

// Why `tool` cannot be named on a rack of `places` places, for example "Tool
// 16 is not in the rack: places 1 to 15"; empty for 0 and a place.
std::string ToolOutsideRack(int32_t tool, int32_t places);

// Why a change from `inSpindle` to `called` cannot be made on a rack of
// `places` places, the called tool named first; empty when it can.
std::string ToolChangeRefusal(int32_t inSpindle, int32_t called, int32_t places);
