// The sample desk machine's parameter files (tools/desk-machine), one per
// edition: each holds exactly the keys its edition reads, every value reads
// as written, both editions share every value they both read, and the rack,
// the digitizer's levels and the tool-measure system lie inside the travel
// that the soft limits give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Files.h"
#include "KolvarParameterFile.h"
#include "NamedCases.h"
#include "ParameterFile.h"
#include "RackPlace.h"
#include "TempDirectory.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

constexpr int kX = 0, kY = 1, kZ = 2;

std::string SamplePath(const std::string& file) { return std::string(DESK_MACHINE_DIR) + "/" + file; }

// Reads a copy, in a folder that is also the current directory: the current
// edition takes over a "Mirenta.ini" it finds in the current directory, and
// the samples must stay as they are.
bool ReadSample(const std::string& file, const ParameterFileLayout& layout, TParameters& params,
                TDigitizeSettings& digitize, std::vector<RejectedParameterValue>* rejected = nullptr) {
    std::string text;
    if (!ReadWholeFile(SamplePath(file), text)) return false;
    const TempDirectory copy;
    copy.Write(file, text);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(copy.Path());
    const bool read = Read_Parameter_File(params, digitize, copy.File(file), layout, [] {}, rejected);
    std::filesystem::current_path(previous);
    return read;
}

// Every "key=value" line of the file under its section, as written.
using Entries = std::map<std::pair<std::string, std::string>, std::string>;

Entries ReadEntries(const std::string& path, std::vector<std::string>& repeated) {
    Entries entries;
    std::ifstream in(path);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const auto key = std::make_pair(section, line.substr(0, equals));
        if (!entries.emplace(key, line.substr(equals + 1)).second) repeated.push_back(section + "/" + key.second);
    }
    return entries;
}

struct SampleFile {
    const char* name;
    std::string file;
    const ParameterFileLayout& (*layout)();
};

class SampleParameterFile : public ::testing::TestWithParam<SampleFile> {};

TEST_P(SampleParameterFile, HoldsExactlyTheKeysItsEditionReadsOnceEach) {
    const SampleFile& k = GetParam();
    std::vector<std::string> repeated;
    const Entries entries = ReadEntries(SamplePath(k.file), repeated);
    std::set<std::pair<std::string, std::string>> read;
    for (const ParameterKey& key : k.layout().keys) {
        read.emplace(key.section, key.key);
        EXPECT_TRUE(entries.count({key.section, key.key})) << "missing: " << key.section << "/" << key.key;
    }
    for (const auto& [key, value] : entries)
        EXPECT_TRUE(read.count(key)) << "not read by the edition: " << key.first << "/" << key.second;
    EXPECT_TRUE(repeated.empty()) << "twice: " << repeated.front();
}

TEST_P(SampleParameterFile, EveryValueReadsAsWritten) {
    const SampleFile& k = GetParam();
    TParameters params{};
    TDigitizeSettings digitize{};
    std::vector<RejectedParameterValue> rejected;
    ASSERT_TRUE(ReadSample(k.file, k.layout(), params, digitize, &rejected));
    for (const RejectedParameterValue& value : rejected) ADD_FAILURE() << DescribeRejectedValue(value);
}

INSTANTIATE_TEST_SUITE_P(Editions, SampleParameterFile,
                         ::testing::Values(SampleFile{"Current", "Tavrel_Parameters.ini", CurrentParameterFileLayout},
                                           SampleFile{"Earlier", "Mirenta.ini", KolvarParameterFileLayout}),
                         CaseName{});

// One machine: the earlier edition's file says what the current one says
// wherever both read a key. ToolOffsetZ means two things: the lift after a
// release here, the step in height from one slot to the next there.
TEST(DeskMachineFiles, BothEditionsShareEveryValueTheyBothRead) {
    std::vector<std::string> repeated;
    const Entries current = ReadEntries(SamplePath("Tavrel_Parameters.ini"), repeated);
    const Entries earlier = ReadEntries(SamplePath("Mirenta.ini"), repeated);
    int shared = 0;
    for (const auto& [key, value] : earlier) {
        if (key.second == "ToolOffsetZ") continue;
        const auto there = current.find(key);
        if (there == current.end()) continue;
        ++shared;
        EXPECT_EQ(value, there->second) << key.first << "/" << key.second;
    }
    EXPECT_EQ(shared, static_cast<int>(KolvarParameterFileLayout().keys.size()) - 1);
    for (const char* key : {"Acceleration", "K_Arc", "Lubrication_Time", "Time_between_lub"})
        EXPECT_TRUE(earlier.count({kParameterSection, key})) << key;
}

class DeskMachineTravel : public ::testing::Test {
protected:
    void Read(const std::string& file, const ParameterFileLayout& layout) {
        ASSERT_TRUE(ReadSample(file, layout, params, digitize));
    }
    // Machine millimetres inside the axis's soft limits.
    void ExpectInside(int axis, long double mm, const std::string& what) const {
        const Taxis_par& a = params.Axis[axis];
        EXPECT_GE(mm * 1000, a.Limit_Neg) << what;
        EXPECT_LE(mm * 1000, a.Limit_pos) << what;
    }

    TParameters params{};
    TDigitizeSettings digitize{};
};

// Both rows: every tool the tables hold has a place, the spindle goes down
// to the rack's height and lifts clear of it, and the digitizer's levels and
// the sensor's face (G58's Z) are inside Z's travel.
TEST_F(DeskMachineTravel, TheCurrentEditionsRackAndLevelsLieInsideTheSoftLimits) {
    Read("Tavrel_Parameters.ini", CurrentParameterFileLayout());
    const Tgeneral& g = params.GeneralParams;
    EXPECT_EQ(g.MaxToolRow1 + g.MaxToolRow2, kToolCount);
    ToolRack rack;
    rack.homeX = g.ToolHomeX, rack.homeY = g.ToolHomeY, rack.homeZ = g.ToolHomeZ;
    rack.pitchX = g.ToolOffsetX, rack.pitchY = g.ToolOffsetY, rack.liftZ = g.ToolOffsetZ;
    rack.rowX = g.RowOffsetX, rack.rowY = g.RowOffsetY;
    rack.firstRowPlaces = g.MaxToolRow1;
    std::set<std::pair<long double, long double>> places;
    for (int tool = 1; tool <= kToolCount; ++tool) {
        const RackXY place = RackPlace(rack, tool);
        ExpectInside(kX, place.x, "X of tool " + std::to_string(tool));
        ExpectInside(kY, place.y, "Y of tool " + std::to_string(tool));
        places.emplace(place.x, place.y);
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(kToolCount));
    ExpectInside(kZ, g.ToolHomeZ, "ToolHomeZ");
    ExpectInside(kZ, g.ToolHomeZ + g.ToolOffsetZ, "the lift");
    EXPECT_GT(g.ToolOffsetZ, 0);
    ExpectInside(kZ, g.OffsetTable[5][3], "G58Z");
    ExpectInside(kZ, digitize.Zsafe, "Zsafe");
    ExpectInside(kZ, digitize.Zmin, "Zmin");
}

TEST_F(DeskMachineTravel, TheEarlierEditionsSlotsLieInsideTheSoftLimits) {
    Read("Mirenta.ini", KolvarParameterFileLayout());
    const Tgeneral& g = params.GeneralParams;
    for (int tool = 1; tool <= kKolvarToolCount; ++tool) {
        const std::string what = "tool " + std::to_string(tool);
        ExpectInside(kX, g.ToolHomeX + (tool - 1) * g.ToolOffsetX, "X of " + what);
        ExpectInside(kY, g.ToolHomeY + (tool - 1) * g.ToolOffsetY, "Y of " + what);
        ExpectInside(kZ, g.ToolHomeZ + (tool - 1) * g.ToolOffsetZ, "Z of " + what);
    }
    ExpectInside(kZ, digitize.Zsafe, "Zsafe");
    ExpectInside(kZ, digitize.Zmin, "Zmin");
}

}  // namespace
