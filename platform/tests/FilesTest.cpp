// Whole-file writes: all or nothing, the target's permission respected, and
// what an interrupted save left behind cleared away. Files read a piece at a
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "Files.h"
#include "NamedCases.h"
#include "TempDirectory.h"

namespace {

using named_cases::CaseName;
using named_cases::PrintTo;

namespace fs = std::filesystem;

std::vector<std::string> Names(const TempDirectory& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct PermissionCase {
    const char* name;
    fs::perms perms;
    bool replaced;
};

class WriteRespectsPermission : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(WriteRespectsPermission, AReadOnlyTargetIsRefusedAndKeptAsItWas) {
    const PermissionCase& c = GetParam();
    TempDirectory dir;
    const std::string path = dir.Write("part.nc", "G00 X1\r\n");
    fs::permissions(path, c.perms);
    if (c.replaced) {
        WriteFileAtomically(path, "M30\r\n", "cannot write");
        EXPECT_EQ(dir.Read("part.nc"), "M30\r\n");
        EXPECT_EQ(fs::status(path).permissions(), c.perms) << "the replacement keeps the mode";
    } else {
        try {
            WriteFileAtomically(path, "M30\r\n", "cannot write");
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const EInOutError& error) {
            EXPECT_STREQ(error.what(), "cannot write");
        }
        EXPECT_EQ(dir.Read("part.nc"), "G00 X1\r\n");
    }
    EXPECT_EQ(Names(dir), std::vector<std::string>{"part.nc"});
    fs::permissions(path, fs::perms::owner_all);
}

using fs::perms;
INSTANTIATE_TEST_SUITE_P(
    Files, WriteRespectsPermission,
    ::testing::Values(
        PermissionCase{"ReadOnlyForAll", perms::owner_read | perms::group_read | perms::others_read, false},
        PermissionCase{"OwnerReadOnly", perms::owner_read, false},
        PermissionCase{"NoPermissionAtAll", perms::none, false},
        PermissionCase{"OwnerWritable", perms::owner_read | perms::owner_write | perms::group_read, true}),
    CaseName{});

// A save that died between writing its temporary file and the rename (power
// cut, killed process) leaves "<name>.tmp-XXXXXX" beside the file.
TEST(WriteFileAtomically, LeftoversOfAnInterruptedSaveOfTheSameFileGoAtItsNextSave) {
    TempDirectory dir;
    dir.Write("part.nc", "old\r\n");
    dir.Write("part.nc.tmp-Ab12Cd", "half a program");
    dir.Write("part.nc.tmp-zzzzzz", "");
    // Not this file's leftovers: another file's, other lengths, other names.
    dir.Write("other.nc.tmp-Ab12Cd", "x");
    dir.Write("part.nc.tmp-abc", "x");
    dir.Write("part.nc.tmp-Ab12Cd.bak", "x");
    dir.Write("part.nc.tmp-Ab_2Cd", "x");
    fs::create_directory(dir.File("part.nc.tmp-dirdir"));

    WriteFileAtomically(dir.File("part.nc"), "new\r\n", "cannot write");

    EXPECT_EQ(dir.Read("part.nc"), "new\r\n");
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"other.nc.tmp-Ab12Cd", "part.nc", "part.nc.tmp-Ab12Cd.bak",
                                                     "part.nc.tmp-Ab_2Cd", "part.nc.tmp-abc", "part.nc.tmp-dirdir"}));
}

TEST(ReadFileInPieces, HandsOverWholePiecesAndTheRestLast) {
    TempDirectory dir;
    const std::string path = dir.Write("part.nc", "G01 X1\r\nM30\r\n");  // 14 bytes
    std::vector<std::string> pieces;
    ASSERT_TRUE(ReadFileInPieces(path, 4, [&](std::string_view piece) { pieces.emplace_back(piece); }));
    EXPECT_EQ(pieces, (std::vector<std::string>{"G01 ", "X1\r\n", "M30\r", "\n"}));

    pieces.clear();
    const auto keep = [&](std::string_view piece) { pieces.emplace_back(piece); };
    ASSERT_TRUE(ReadFileInPieces(dir.Write("empty.nc", ""), 4, keep));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(ReadFileInPieces(dir.File("missing.nc"), 4, [](std::string_view) {}));
}

}  // namespace
