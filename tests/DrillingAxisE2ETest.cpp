// The drilling axis after a canned cycle, in both editions, read from the
// frames the simulated controller took: a block that leaves the cycle mode,
// a line of M codes or a T word under the cycle, and a plain axis word after
// it never send Z back down to the depth of the last hole; the next holes of
// the same cycle still go down to it. Also a drilling program as a CAM post-
// processor writes it (G98, G81 with R, G0 to the next hole, a tool change,
// G80 only at the end): Z is below the start level only over a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KolvarEdition.h"
#include "ProgramMachine.h"

namespace {

constexpr int kX = 0, kY = 1, kZ = 2;

enum class Edition { Current, Kolvar };

// No rack: an M6 changes no tool on the machine, so that what the M6 line
// itself does with the axes shows. Tools of length 0: the work and the
// machine levels are the same for every tool.
const char kNoRackToolsOfLength0[] =
    "ToolHomeX=0\r\nToolHomeY=0\r\nToolHomeZ=0\r\nlong1=0\r\nlong2=0\r\nlong3=0\r\n";

class DrillingMachine : public ProgramMachine {
protected:
    TControl_Unit& StartEdition(Edition e) {
        if (e == Edition::Kolvar) {
            edition = &TheKolvarEdition();
            parameterFileName = "Mirenta.ini";
        }
        return StartConnected(kNoRackToolsOfLength0);
    }
};

struct AfterTheCycle {
    const char* name;
    const char* program;
    std::vector<int32_t> z;  // Z's targets in order, from where it stands
    int32_t x;               // where X ends
};

std::string EditionName(Edition e) { return e == Edition::Kolvar ? "_Kolvar" : "_Current"; }

class DrillingAxisAfterTheCycle : public DrillingMachine,
                                  public ::testing::WithParamInterface<std::tuple<AfterTheCycle, Edition>> {};

TEST_P(DrillingAxisAfterTheCycle, StaysWhereTheLastHoleLeftIt) {
    const auto& [k, e] = GetParam();
    TControl_Unit& c = StartEdition(e);
    Open(c, k.program);
    ASSERT_TRUE(RunToTheEnd(c));
    ASSERT_TRUE(MoreExchanges(10));
    EXPECT_EQ(DistinctTargets(kZ), k.z);
    EXPECT_EQ(model.Chip(kZ).Physical(), k.z.back());
    EXPECT_EQ(model.Chip(kX).Physical(), k.x);
    EXPECT_TRUE(dialogs.shown.empty());
}

const std::vector<int32_t> kOneHoleG98 = {0, 20000, 2000, -5000, 2000, 20000};

const AfterTheCycle kAfterTheCycle[] = {
    // Z goes 20, 2, -5, 2, 20 and stays there while X goes to 1 and to 20.
    {"RapidLineOfMCodesAndPlainAxisWord",
     "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nG0 X1\r\nM5\r\nX20\r\nM30\r\n", kOneHoleG98, 20000},
    {"RapidToTheNextHoleUnderG99StaysAtR", "G0 Z20\r\nG99 G81 X10 Y10 Z-5 R2 F100\r\nG0 X-45 Y-10\r\nX20\r\nM30\r\n",
     {0, 20000, 2000, -5000, 2000}, 20000},
    // Under the cycle: no hole and no move for lines without an axis word.
    {"MCodesAndAToolChangeUnderTheCycle",
     "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nM5\r\nT3 M6\r\nM9\r\nG80\r\nX20\r\nM30\r\n", kOneHoleG98, 20000},
    // The followed line starts where the cycle left Z and stays there.
    {"FeedLineAfterTheCycle", "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nG1 X30 F300\r\nM30\r\n", kOneHoleG98, 30000},
    {"FeedLineAfterAnMCodeUnderTheCycle", "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nM5\r\nG1 X30 F300\r\nM30\r\n",
     kOneHoleG98, 30000},
    // The arc after the cycle is no helix up from the depth.
    {"ArcAfterTheCycle", "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nG2 X20 Y10 I5 J0 F600\r\nM30\r\n", kOneHoleG98,
     20000},
    // A G0 that names Z goes where it says.
    {"RapidNamingZ", "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nG0 X1 Z30\r\nX20\r\nM30\r\n",
     {0, 20000, 2000, -5000, 2000, 20000, 30000}, 20000},
    // The next hole of the same cycle keeps the depth and R.
    {"NextHoleOfTheSameCycle", "G0 Z20\r\nG98 G81 X10 Y10 Z-5 R2 F100\r\nM5\r\nX20\r\nG0 X30\r\nM30\r\n",
     {0, 20000, 2000, -5000, 2000, 20000, 2000, -5000, 2000, 20000}, 30000},
};

INSTANTIATE_TEST_SUITE_P(Programs, DrillingAxisAfterTheCycle,
                         ::testing::Combine(::testing::ValuesIn(kAfterTheCycle),
                                            ::testing::Values(Edition::Current, Edition::Kolvar)),
                         [](const ::testing::TestParamInfo<std::tuple<AfterTheCycle, Edition>>& info) {
                             return std::string(std::get<0>(info.param).name) + EditionName(std::get<1>(info.param));
                         });

// As a CAM post-processor writes it: a G0 to every next hole, the cycle
// written again there, M5 and a tool change between the tools, G80 only at
// the end. The start level is 20 mm.
const char kCamDrilling[] =
    "%\r\n"
    "O0100\r\n"
    "N10 G90 G17 G40 G80\r\n"
    "N20 T1 M6\r\n"
    "N30 S1200 M3\r\n"
    "N40 G0 X-20. Y-10.\r\n"
    "N50 G43 H1 Z20.\r\n"
    "N60 G98 G81 X-20. Y-10. Z-5. R2.0 F100.\r\n"
    "N70 G0 X-45. Y-10.\r\n"
    "N80 G98 G81 X-45. Y-10. Z-5. R2.0 F100.\r\n"
    "N90 G0 X-45. Y-30.\r\n"
    "N100 X-45. Y-30.\r\n"
    "N110 G98 G81 X-45. Y-30. Z-5. R2.0 F100.\r\n"
    "N120 M5\r\n"
    "N130 T2 M6\r\n"
    "N140 S1500 M3\r\n"
    "N150 G0 X-20. Y-30.\r\n"
    "N160 G43 H2 Z20.\r\n"
    "N170 G98 G81 X-20. Y-30. Z-8. R2.0 F80.\r\n"
    "N180 X-70. Y-30.\r\n"
    "N190 G80\r\n"
    "N200 M5\r\n"
    "N210 G0 X0. Y0.\r\n"
    "N220 M30\r\n"
    "%\r\n";

class CamDrillingProgram : public DrillingMachine, public ::testing::WithParamInterface<Edition> {};

TEST_P(CamDrillingProgram, ZIsBelowTheStartLevelOnlyOverAHole) {
    TControl_Unit& c = StartEdition(GetParam());
    Open(c, kCamDrilling);
    ASSERT_TRUE(RunToTheEnd(c));
    const std::set<std::pair<int32_t, int32_t>> holes = {
        {-20000, -10000}, {-45000, -10000}, {-45000, -30000}, {-20000, -30000}, {-70000, -30000}};
    std::set<std::pair<int32_t, int32_t>> drilled;
    const std::vector<Exchange> run = Exchanges();
    ASSERT_FALSE(run.empty());
    bool zReachedTheStartLevel = false;
    for (size_t i = 0; i < run.size(); ++i) {
        const Exchange& e = run[i];
        zReachedTheStartLevel = zReachedTheStartLevel || e.chipPosition[kZ] == 20000;
        if (!zReachedTheStartLevel) continue;
        const std::pair<int32_t, int32_t> xy = {e.chipTarget[kX], e.chipTarget[kY]};
        const bool overAHole = holes.count(xy) && e.chipPosition[kX] == xy.first && e.chipPosition[kY] == xy.second;
        if (e.chipTarget[kZ] < 20000 || e.chipPosition[kZ] < 20000) {
            EXPECT_TRUE(overAHole) << "exchange " << i << ": Z target " << e.chipTarget[kZ] << " position "
                                   << e.chipPosition[kZ] << " at X" << xy.first << " Y" << xy.second;
        }
        if (overAHole && (e.chipPosition[kZ] == -5000 || e.chipPosition[kZ] == -8000)) drilled.insert(xy);
    }
    EXPECT_EQ(drilled, holes);
    EXPECT_EQ(model.Chip(kZ).Physical(), 20000);
    EXPECT_EQ(model.Chip(kX).Physical(), 0);
    EXPECT_EQ(model.Chip(kY).Physical(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Editions, CamDrillingProgram, ::testing::Values(Edition::Current, Edition::Kolvar),
                         [](const ::testing::TestParamInfo<Edition>& info) {
                             return EditionName(info.param).substr(1);
                         });

}  // namespace
