// The rack's places and the refusals that name a tool outside them, at the
// edges of the rows' lengths: rows that hold none, one place, more than the
// tool tables, and lengths whose sum does not fit 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "NamedCases.h"
#include "RackBounds.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int32_t kTables = 15;
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

struct Bound {
    const char* name;
    int32_t firstRow, secondRow;
    int32_t places;
    int32_t tool;
    const char* refusal;  // "" when the tool may be named
};

class RackBound : public ::testing::TestWithParam<Bound> {};

TEST_P(RackBound, CountsThePlacesAndRefusesOnlyToolsOutsideThem) {
    const Bound& k = GetParam();
    const int32_t places = RackPlaceCount(k.firstRow, k.secondRow, kTables);
    EXPECT_EQ(places, k.places);
    EXPECT_EQ(ToolOutsideRack(k.tool, places), k.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RackBound,
    ::testing::Values(Bound{"LastPlaceOfBothRows", 8, 7, 15, 15, ""},
                      Bound{"NoToolIsAlwaysNamed", 0, 0, 0, 0, ""},
                      Bound{"PastAShortRack", 2, 1, 3, 4, "Tool 4 is not in the rack: places 1 to 3"},
                      Bound{"RowsPastTheToolTables", 10, 10, 15, 16, "Tool 16 is not in the rack: places 1 to 15"},
                      Bound{"RowsBeyond32Bits", kMost, kMost, 15, 16, "Tool 16 is not in the rack: places 1 to 15"},
                      Bound{"NegativeRowHoldsNone", -3, 2, 2, 3, "Tool 3 is not in the rack: places 1 to 2"},
                      Bound{"OnePlace", 1, 0, 1, 2, "Tool 2 is not in the rack: place 1"},
                      Bound{"NoPlaces", 0, 0, 0, 1, "Tool 1 is not in the rack: the rack has no places"},
                      Bound{"Negative", 8, 7, 15, -1, "Tool -1 is not in the rack: places 1 to 15"}),
    CaseName{});

// The called tool is named first; the tool in the spindle only when the
// called one is fine.
TEST(ToolChangeRefusal, NamesTheCalledToolFirstAndThenTheOneInTheSpindle) {
    EXPECT_EQ(ToolChangeRefusal(16, 17, 15), "Tool 17 is not in the rack: places 1 to 15");
    EXPECT_EQ(ToolChangeRefusal(16, 3, 15), "Tool 16 in the spindle is not in the rack: places 1 to 15");
    EXPECT_EQ(ToolChangeRefusal(16, 0, 15), "Tool 16 in the spindle is not in the rack: places 1 to 15");
    EXPECT_EQ(ToolChangeRefusal(15, 0, 15), "");
    EXPECT_EQ(ToolChangeRefusal(0, 1, 15), "");
}

}  // namespace
