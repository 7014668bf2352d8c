// Whole-file writes: all or nothing, the target's permission respected, and
// what an interrupted save left behind cleared away; sets of files written
// all or none. Files read a piece at a time.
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

// A set of three: the first two beside each other, the third where the
// case puts it.
std::vector<WholeFile> SetOfThree(const TempDirectory& dir, const std::string& third) {
    return {{dir.File("part.NC"), "G01 X1\r\nM30\r\n", "cannot write part.NC"},
            {dir.File("part.MCL"), "SPLINE[CE=0,\r\n]\r\n", "cannot write part.MCL"},
            {third, "EOF\r\n", "cannot write the third"}};
}

TEST(WriteFilesAtomically, ReplacesEveryFileOfTheSetAndLeavesNothingElse) {
    TempDirectory dir;
    dir.Write("part.NC", "old program\r\n");
    fs::permissions(dir.File("part.NC"), perms::owner_read | perms::owner_write | perms::group_read);
    const std::vector<WholeFile> files = SetOfThree(dir, dir.File("part.DXF"));
    WriteFilesAtomically(files);

    for (const WholeFile& file : files) EXPECT_EQ(dir.Read(fs::path(file.path).filename()), file.content);
    EXPECT_EQ(fs::status(dir.File("part.NC")).permissions(), perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"part.DXF", "part.MCL", "part.NC"}));
}

struct RefusedThirdCase {
    const char* name;
    bool oldFilesStand;  // the first two written before, or new
    // Makes the third file's place refuse it; gives the third's path.
    std::string (*refuse)(const TempDirectory& dir);
};

class SetWithARefusedThirdFile : public ::testing::TestWithParam<RefusedThirdCase> {};

// The third file cannot be written (its folder is missing, it is read-only)
// or cannot be put in place (a folder has its name, found only when the
// first two stand already): the error names the third, the first two are
// as they were (old content, or still absent), and no temporary file or
// copy is left.
TEST_P(SetWithARefusedThirdFile, ChangesNoFileOfTheSet) {
    const RefusedThirdCase& k = GetParam();
    TempDirectory dir;
    if (k.oldFilesStand) {
        dir.Write("part.NC", "old program\r\n");
        dir.Write("part.MCL", "old macro\r\n");
    }
    const std::string third = k.refuse(dir);
    const std::vector<std::string> before = Names(dir);
    try {
        WriteFilesAtomically(SetOfThree(dir, third));
        ADD_FAILURE() << "the set was written";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "cannot write the third");
    }
    EXPECT_EQ(Names(dir), before);
    if (k.oldFilesStand) {
        EXPECT_EQ(dir.Read("part.NC"), "old program\r\n");
        EXPECT_EQ(dir.Read("part.MCL"), "old macro\r\n");
    }
    if (FileExists(third)) fs::permissions(third, perms::owner_all);
}

std::string InAMissingFolder(const TempDirectory& dir) { return dir.File("no-such-folder/part.DXF"); }
std::string ReadOnly(const TempDirectory& dir) {
    const std::string path = dir.Write("part.DXF", "old drawing\r\n");
    fs::permissions(path, perms::owner_read | perms::group_read);
    return path;
}
std::string NameTakenByAFolder(const TempDirectory& dir) {
    fs::create_directory(dir.File("part.DXF"));
    return dir.File("part.DXF");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SetWithARefusedThirdFile,
    ::testing::Values(RefusedThirdCase{"InAMissingFolderOverOldFiles", true, InAMissingFolder},
                      RefusedThirdCase{"InAMissingFolderWithoutOldFiles", false, InAMissingFolder},
                      RefusedThirdCase{"ReadOnlyOverOldFiles", true, ReadOnly},
                      RefusedThirdCase{"NameTakenByAFolderOverOldFiles", true, NameTakenByAFolder},
                      RefusedThirdCase{"NameTakenByAFolderWithoutOldFiles", false, NameTakenByAFolder}),
    CaseName{});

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
