// Taking over the earlier edition's "Mirenta.ini" from the current directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ParameterTestSupport.h"

namespace {

using TakeOverMirenta = ParameterFileTest;

// With both files present, the legacy content wins. It replaces the parameter file byte for byte,
// the legacy file is gone and no dialog is shown. A second read then gets the same value from the
// parameter file alone.
TEST_F(TakeOverMirenta, LegacyFileReplacesTheParameterFileAndIsGone) {
    const std::string legacy = "[Parameter]\nProgram_Name=legacy.nc\n[Axis_0]\nLetter_Ident=X\n";
    WriteText(ParameterPath(), "[Parameter]\nProgram_Name=current.nc\n");
    WriteText("Mirenta.ini", legacy);  // relative: the current directory

    const LoadedModel m = ReadFile(ParameterPath());

    EXPECT_EQ(m.params.GeneralParams.Program_Name, "legacy.nc");
    EXPECT_EQ(m.params.Axis[0].Letter_Ident, "X");
    EXPECT_FALSE(std::filesystem::exists(LegacyPath()));
    EXPECT_EQ(::ReadText(ParameterPath()), legacy);
    EXPECT_TRUE(dialogs_.shown.empty());

    // The next start reads the taken-over file.
    EXPECT_EQ(ReadFile(ParameterPath()).params.GeneralParams.Program_Name, "legacy.nc");
}

// With no parameter file, the legacy file stands in for it. There is no missing-file message and
// no close request, and the parameter file exists afterwards.
TEST_F(TakeOverMirenta, LegacyFileTakesThePlaceOfAMissingParameterFile) {
    WriteText("Mirenta.ini", "[Parameter]\nComPort=2\n");
    const LoadedModel m = ReadFile(ParameterPath());
    EXPECT_EQ(m.params.GeneralParams.ComPort, 2);
    EXPECT_EQ(closeRequests_, 0);
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(std::filesystem::exists(ParameterPath()));
    EXPECT_FALSE(std::filesystem::exists(LegacyPath()));
}

// The legacy name is looked for only in the current directory. A copy beside the parameter file
// stays where it is, and the parameter file's own ComPort 5 is read.
TEST_F(TakeOverMirenta, LegacyFileInTheProgramDirectoryIsNotLookedFor) {
    WriteText((programDir_ / "Mirenta.ini").string(), "[Parameter]\nComPort=2\n");
    WriteText(ParameterPath(), "[Parameter]\nComPort=5\n");
    EXPECT_EQ(ReadFile(ParameterPath()).params.GeneralParams.ComPort, 5);
    EXPECT_TRUE(std::filesystem::exists(programDir_ / "Mirenta.ini"));
}

// The target's directory does not exist, so the move returns false. The legacy file must still
// hold its content after the failed move.
TEST_F(TakeOverMirenta, FailedMoveLeavesBothFilesAsTheyWere) {
    WriteText("Mirenta.ini", "[Parameter]\nComPort=2\n");
    const std::string unreachable = (programDir_ / "gone" / "Tavrel_Parameters.ini").string();
    EXPECT_FALSE(TakeOverLegacyFile(LegacyPath(), unreachable));
    EXPECT_EQ(::ReadText(LegacyPath()), "[Parameter]\nComPort=2\n");
}

// Gives the device number of a path, or a zero-initialised dev_t when stat fails. Two paths on one
// file system give equal numbers.
dev_t DeviceOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t{};
}

// rename() cannot cross file systems; the move copies and removes instead.
TEST(TakeOverAcrossFileSystems, MovesTheContent) {
    TempDirectory target;
    const std::string otherRoot = "/dev/shm";
    // Skips when the other root is missing or lies on the target's device, since a plain rename
    // would then be tested instead of the move across file systems.
    if (!std::filesystem::is_directory(otherRoot) ||
        DeviceOf(otherRoot) == DeviceOf(target.Path()))
        GTEST_SKIP() << "no second file system to move from";
    // The process id in the name keeps test runs that happen at the same time from sharing one
    // legacy file.
    const std::string legacy = otherRoot + "/tavrel_legacy_" + std::to_string(getpid()) + ".ini";
    WriteText(legacy, "[Parameter]\nComPort=9\n");
    const std::string parameterFile = target.File("Tavrel_Parameters.ini");
    WriteText(parameterFile, "[Parameter]\nComPort=1\n");

    EXPECT_TRUE(TakeOverLegacyFile(legacy, parameterFile));
    EXPECT_EQ(ReadText(parameterFile), "[Parameter]\nComPort=9\n");
    EXPECT_FALSE(std::filesystem::exists(legacy));
    // Removes the legacy file if the move left it behind, so a failure leaves nothing in the other
    // root.
    std::filesystem::remove(legacy);
}

}  // namespace
