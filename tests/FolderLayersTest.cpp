// The folders form layers with no circle: no file includes a header of a
// folder above its own or beside it, in the order that docs/ARCHITECTURE.md
// writes down. The check itself is tried on small trees first, so that a
// check that passes everything cannot pass the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FolderLayers.h"
#include "NamedCases.h"
#include "TempDirectory.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Includes that go up on purpose: probing's window tests run the windows as
// the console composes them, on the console's fixture (the real main
// window, its machine cycle and services), since their cycles and stores
// are the console's as much as the windows'.
const std::vector<AllowedInclude> kAllowedInTheTree = {
    {"probing/tests/OffsetsFixture.h", "console/tests/ConsoleFixture.h"},
    {"probing/tests/DigitizeWindowTest.cpp", "console/tests/ConsoleFixture.h"},
};

TEST(FolderLayers, NoFolderIncludesAHeaderOfAFolderAboveOrBesideIt) {
    const fs::path root = TAVREL_SOURCE_DIR;
    const std::optional<FolderLayers> layers = ReadFolderLayers(ReadText(root / "docs/ARCHITECTURE.md"));
    ASSERT_TRUE(layers) << "docs/ARCHITECTURE.md has no block of folder layers";
    const FolderLayerCheck check = CheckFolderLayers(root, *layers, kAllowedInTheTree);
    for (const std::string& include : check.upwardIncludes) ADD_FAILURE() << include;
    for (const std::string& folder : check.unplacedFolders)
        ADD_FAILURE() << folder << "/ is on no layer of docs/ARCHITECTURE.md";
    for (const std::string& include : check.ambiguousIncludes) ADD_FAILURE() << include;
}

// Every allowed include is still there: one that went away goes from the list.
TEST(FolderLayers, EveryIncludeAllowedInTheTreeIsStillMade) {
    const fs::path root = TAVREL_SOURCE_DIR;
    const std::optional<FolderLayers> layers = ReadFolderLayers(ReadText(root / "docs/ARCHITECTURE.md"));
    ASSERT_TRUE(layers);
    const FolderLayerCheck check = CheckFolderLayers(root, *layers);
    for (const AllowedInclude& allowed : kAllowedInTheTree) {
        const std::string include = allowed.first + " includes " + allowed.second;
        EXPECT_NE(std::find(check.upwardIncludes.begin(), check.upwardIncludes.end(), include),
                  check.upwardIncludes.end())
            << include;
    }
}

TEST(FolderLayers, TheBlockAfterTheMarkerGivesTheLayersTopFirstAndTheConsumers) {
    const std::optional<FolderLayers> layers = ReadFolderLayers(
        "# Notes\n```\nnot this block\n```\n<!-- folder layers: read by a test -->\n"
        "Some words.\n```\ntop/\nleft right\n\nbottom\nconsumers: tests benchmarks\n```\nafter\n");
    ASSERT_TRUE(layers);
    const std::vector<std::vector<std::string>> expected = {{"top"}, {"left", "right"}, {"bottom"}};
    EXPECT_EQ(layers->layers, expected);
    EXPECT_EQ(layers->consumers, (std::set<std::string>{"tests", "benchmarks"}));
    EXPECT_FALSE(ReadFolderLayers("```\ntop\nbottom\n```\n"));  // no marker
    EXPECT_FALSE(ReadFolderLayers("<!-- folder layers -->\n```\n```\n"));
}

// A small tree: the files with their text, the layers, and the includes the
// check must find going up (or, for a header that two folders hold, the
// ambiguous includes; or the folders on no layer).
struct TreeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> upward;
    std::vector<std::string> ambiguous = {};
    std::vector<std::string> unplaced = {};
    std::vector<AllowedInclude> allowed = {};
};

class FolderLayerTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(FolderLayerTrees, TheCheckFindsWhatGoesUp) {
    const TreeCase& t = GetParam();
    TempDirectory dir;
    for (const auto& [path, text] : t.files) {
        fs::create_directories(fs::path(dir.File(path)).parent_path());
        dir.Write(path, text);
    }
    FolderLayers layers;
    layers.layers = {{"upper"}, {"left", "right"}, {"lower"}};
    layers.consumers = {"tests"};
    const FolderLayerCheck check = CheckFolderLayers(dir.Path(), layers, t.allowed);
    EXPECT_EQ(check.upwardIncludes, t.upward);
    EXPECT_EQ(check.ambiguousIncludes, t.ambiguous);
    EXPECT_EQ(check.unplacedFolders, t.unplaced);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, FolderLayerTrees,
    ::testing::Values(
        TreeCase{"DownwardIncludes",
                 {{"upper/A.cpp", "#include \"L.h\"\n#include \"B.h\"\n"}, {"left/L.h", "#include \"B.h\"\n"},
                  {"lower/B.h", ""}},
                 {}},
        TreeCase{"AnIncludeOfTheLayerAbove",
                 {{"upper/A.h", ""}, {"lower/B.cpp", "#include <vector>\n  #  include \"A.h\" // why\n"}},
                 {"lower/B.cpp includes upper/A.h"}},
        TreeCase{"AnIncludeOfAFolderBeside",
                 {{"left/L.cpp", "#include \"R.h\"\n"}, {"right/R.h", ""}},
                 {"left/L.cpp includes right/R.h"}},
        TreeCase{"AFolderTestFollowsItsFolder",
                 {{"lower/tests/BTest.cpp", "#include \"AFixture.h\"\n"}, {"upper/tests/AFixture.h", ""}},
                 {"lower/tests/BTest.cpp includes upper/tests/AFixture.h"}},
        TreeCase{"AnAllowedIncludeGoesUp",
                 {{"lower/tests/BTest.cpp", "#include \"AFixture.h\"\n"}, {"upper/tests/AFixture.h", ""}},
                 {},
                 {},
                 {},
                 {{"lower/tests/BTest.cpp", "upper/tests/AFixture.h"}}},
        TreeCase{"AConsumerIncludesAnything",
                 {{"tests/E2E.cpp", "#include \"A.h\"\n#include \"B.h\"\n"}, {"upper/A.h", ""}, {"lower/B.h", ""}},
                 {}},
        TreeCase{"NoFolderIncludesAConsumer",
                 {{"upper/A.cpp", "#include \"Support.h\"\n"}, {"tests/support/Support.h", ""}},
                 {"upper/A.cpp includes tests/support/Support.h"}},
        TreeCase{"AHeaderBesideTheFileComesFirst",
                 {{"lower/B.cpp", "#include \"Same.h\"\n"}, {"lower/Same.h", ""}, {"upper/sub/Same.h", ""}},
                 {}},
        TreeCase{"APathInTheIncludeIsMatchedByWholeComponents",
                 {{"lower/B.cpp", "#include \"forms/W.h\"\n#include \"ms/W.h\"\n"}, {"upper/forms/W.h", ""}},
                 {"lower/B.cpp includes upper/forms/W.h"}},
        TreeCase{"HeadersOfNoFolderAreLeftOut",
                 {{"lower/B.cpp", "#include \"moc_Window.cpp\"\n#include <QWidget>\n"}},
                 {}},
        TreeCase{"AHeaderThatTwoFoldersHold",
                 {{"upper/A.cpp", "#include \"Twice.h\"\n"}, {"left/Twice.h", ""}, {"right/Twice.h", ""}},
                 {},
                 {"upper/A.cpp includes \"Twice.h\": left/Twice.h or right/Twice.h"}},
        TreeCase{"AFolderOnNoLayer",
                 {{"newcomer/N.cpp", "#include \"A.h\"\n"}, {"upper/A.h", ""}, {"docs/notes.md", ""}},
                 {},
                 {},
                 {"newcomer"}},
        TreeCase{"ABuildTreeIsNoFolder",
                 {{"build/CMakeCache.txt", ""}, {"build/gen/G.cpp", "#include \"A.h\"\n"}, {"upper/A.h", ""},
                  {"lower/B.cpp", ""}},
                 {}}),
    CaseName{});

}  // namespace
