/*
 * Checks the INI reader and writer against files written into a temporary directory. Section and
 * key lookups ignore case, and values are trimmed. Missing or malformed values give the caller's
 * default. Writes change the loaded lines in memory until UpdateFile saves them. A save keeps
 * existing lines, comments and order, uses CRLF line ends and replaces the old file whole. A
 * failed save raises EInOutError and leaves both the old file and the pending changes in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Errors.h"
#include "IniFile.h"
#include "TempDirectory.h"

namespace {

// Shared file text with CRLF ends: a leading comment, a value with blanks around it, a
// commented-out key, hexadecimal and malformed numbers, an empty value, a decimal comma, a
// repeated key, and a later section whose key must not leak into the first.
const std::string kParameterFile =
    "; machine parameters\r\n"
    "[Parameter]\r\n"
    "Program_Name=part.nc\r\n"
    "Decimal_Places = 4 \r\n"
    ";Acceleration=1\r\n"
    "KeyPort=0x1F\r\n"
    "CReset=$2C\r\n"
    "Wheel_Div=12abc\r\n"
    "Max_G00_Vel=\r\n"
    "G83_Dist=0.25\r\n"
    "K_Arc=5E-6\r\n"
    "K_maxPun=1,5\r\n"
    "Decimal_Places=9\r\n"
    "\r\n"
    "[Vendor]\r\n"
    "Note=keep me\r\n"
    "\r\n"
    "[axis_0]\r\n"
    "LETTER_IDENT=X\r\n"
    "Convert=1\r\n";

TEST(TIniFile, ReadsValuesWithCaseInsensitiveNames) {
    TempDirectory dir;
    // Write returns the path of the file it created, so the reader loads exactly this text.
    const TIniFile ini(dir.Write("Tavrel_Parameters.ini", kParameterFile));
    EXPECT_TRUE(ini.SectionExists("PARAMETER"));
    EXPECT_TRUE(ini.SectionExists("Axis_0"));
    EXPECT_FALSE(ini.SectionExists("Axis_1"));
    // Section and key names match in any case, here all lowercase against the file's capitalized
    // spelling.
    EXPECT_EQ(ini.ReadString("parameter", "program_name", "error"), "part.nc");
    EXPECT_EQ(ini.ReadString("Axis_0", "Letter_Ident", "Y"), "X");
    // A missing section gives the default just as a missing key does.
    EXPECT_EQ(ini.ReadString("Axis_1", "Letter_Ident", "Y"), "Y");
    // Blanks around the value are not part of it; the first of two equal keys wins.
    EXPECT_EQ(ini.ReadInteger("Parameter", "Decimal_Places", 3), 4);
    // A commented-out key is missing.
    EXPECT_FALSE(ini.ValueExists("Parameter", "Acceleration"));
    EXPECT_EQ(ini.ReadInteger("Parameter", "Acceleration", 10000), 10000);
    // Keys are looked up in their own section only.
    EXPECT_FALSE(ini.ValueExists("Parameter", "Note"));
    EXPECT_EQ(ini.ReadString("Vendor", "Note", ""), "keep me");
}

TEST(TIniFile, IntegerAndRealValues) {
    TempDirectory dir;
    const TIniFile ini(dir.Write("p.ini", kParameterFile));
    EXPECT_EQ(ini.ReadInteger("Parameter", "KeyPort", 8), 31);
    EXPECT_EQ(ini.ReadInteger("Parameter", "CReset", 44), 44);  // $2C is 44 too
    // A value that only begins with digits is not an integer, so the default comes back rather
    // than 12.
    EXPECT_EQ(ini.ReadInteger("Parameter", "Wheel_Div", 4), 4);
    // An empty value yields the default for numbers.
    EXPECT_EQ(ini.ReadInteger("Parameter", "Max_G00_Vel", 8000), 8000);
    EXPECT_EQ(ini.ReadInteger("Parameter", "Program_Name", -1), -1);
    EXPECT_EQ(ini.ReadFloat("Parameter", "G83_Dist", 0.1), 0.25);
    // The exponent form that FloatToStr writes for small values reads back here.
    EXPECT_EQ(ini.ReadFloat("Parameter", "K_Arc", 1), 0.000005);
    EXPECT_EQ(ini.ReadFloat("Parameter", "K_maxPun", 10), 10);  // decimal comma
    EXPECT_EQ(ini.ReadFloat("Parameter", "Max_G00_Vel", 2.5), 2.5);
    EXPECT_EQ(ini.ReadFloat("Parameter", "Missing", -148.5), -148.5);
}

TEST(TIniFile, PresentButEmptyKeyIsAnEmptyText) {
    TempDirectory dir;
    // Lines end in a bare LF here, and Other holds only blanks, which trim to nothing.
    const TIniFile ini(dir.Write("p.ini", "[Parameter]\nProgram_Name=\nOther=  \n"));
    EXPECT_TRUE(ini.ValueExists("Parameter", "Program_Name"));
    EXPECT_EQ(ini.ReadString("Parameter", "Program_Name", "error"), "");
    EXPECT_EQ(ini.ReadString("Parameter", "Other", "error"), "");
    // Only an absent key falls back to the default; an empty one reads as an empty string.
    EXPECT_EQ(ini.ReadString("Parameter", "Absent", "error"), "error");
}

TEST(TIniFile, DuplicateSectionsUseTheFirst) {
    TempDirectory dir;
    // [A] and [a] name the same section once case is ignored; lookups and writes go to the first
    // one.
    TIniFile ini(dir.Write("p.ini", "[A]\nx=1\n[a]\nx=2\ny=3\n"));
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
    EXPECT_FALSE(ini.ValueExists("A", "y"));
    // The new key goes to the end of the first section, not to the later [a] that already has a y.
    ini.WriteInteger("A", "y", 4);
    ini.UpdateFile();
    // The LF input is saved with CRLF ends, and the second section is kept untouched.
    EXPECT_EQ(dir.Read("p.ini"), "[A]\r\nx=1\r\ny=4\r\n[a]\r\nx=2\r\ny=3\r\n");
}

TEST(TIniFile, WritesKeepLinesAndOrder) {
    TempDirectory dir;
    const std::string path = dir.Write("p.ini",
                                       "; comment\n"
                                       "[Parameter]\n"
                                       "decimal_places = 3\n"
                                       "Unknown=kept\n"
                                       "\n"
                                       "[Axis_0]\n"
                                       "Convert=1\n");
    // Loading alone leaves Modified false; a write sets it and UpdateFile clears it.
    TIniFile ini(path);
    EXPECT_FALSE(ini.Modified());
    ini.WriteInteger("Parameter", "Decimal_Places", 4);  // keeps its line and its spelling
    ini.WriteFloat("Parameter", "K_Arc", 0.000005);      // added before the blank line
    ini.WriteFloat("Axis_0", "N_Pulses_unit", 1440);     // added at the end of the file's last section
    ini.WriteString("Axis_1", "Letter_Ident", "Y");      // new section at the end
    // The lowercase name finds the section created by the previous write, so no second section
    // appears.
    ini.WriteFloat("axis_1", "Convert", 25.4);
    EXPECT_TRUE(ini.Modified());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    // The rewritten line loses the blanks around its '=' but keeps the key's spelling. K_Arc is
    // written in FloatToStr's exponent form, and a blank line goes before the new section.
    EXPECT_EQ(dir.Read("p.ini"),
              "; comment\r\n"
              "[Parameter]\r\n"
              "decimal_places=4\r\n"
              "Unknown=kept\r\n"
              "K_Arc=5E-6\r\n"
              "\r\n"
              "[Axis_0]\r\n"
              "Convert=1\r\n"
              "N_Pulses_unit=1440\r\n"
              "\r\n"
              "[Axis_1]\r\n"
              "Letter_Ident=Y\r\n"
              "Convert=25.4\r\n");

    // Reading back, and a second round of the same writes changes nothing.
    TIniFile again(path);
    EXPECT_EQ(again.ReadFloat("Parameter", "K_Arc", 0), 0.000005);
    EXPECT_EQ(again.ReadInteger("Parameter", "Decimal_Places", 0), 4);
    // Writing the same values again and saving must leave the bytes equal to the first save.
    const std::string firstWrite = dir.Read("p.ini");
    again.WriteInteger("Parameter", "Decimal_Places", 4);
    again.WriteFloat("Parameter", "K_Arc", 0.000005);
    again.WriteFloat("Axis_0", "N_Pulses_unit", 1440);
    again.WriteString("Axis_1", "Letter_Ident", "Y");
    again.UpdateFile();
    EXPECT_EQ(dir.Read("p.ini"), firstWrite);
}

TEST(TIniFile, MissingFileStartsEmptyAndIsCreated) {
    TempDirectory dir;
    // File only builds a path inside the directory; no file is written there first.
    const std::string path = dir.File("new.ini");
    TIniFile ini(path);
    EXPECT_FALSE(ini.SectionExists("Parameter"));
    EXPECT_EQ(ini.ReadInteger("Parameter", "Acceleration", 10000), 10000);
    ini.WriteString("Parameter", "Program_Name", "error");
    ini.WriteInteger("Parameter", "Acceleration", 10000);
    ini.WriteInteger("Axis_0", "Limit_Neg", -9999999);
    ini.UpdateFile();
    // A blank line separates the sections even though the file had none to copy.
    EXPECT_EQ(dir.Read("new.ini"),
              "[Parameter]\r\nProgram_Name=error\r\nAcceleration=10000\r\n"
              "\r\n[Axis_0]\r\nLimit_Neg=-9999999\r\n");
}

TEST(TIniFile, WriteToAMissingSectionAfterABlankEndAddsNoSecondBlank) {
    TempDirectory dir;
    // The file already ends in a blank line, which serves as the separator before the new section.
    TIniFile ini(dir.Write("p.ini", "[A]\nx=1\n\n"));
    ini.WriteInteger("B", "y", 2);
    ini.UpdateFile();
    EXPECT_EQ(dir.Read("p.ini"), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
}

// Runs one failing save. It must raise EInOutError naming the target, and Modified must stay true
// so the change is still pending.
void ExpectFailedSaveKeepsOldFile(const std::string& target) {
    TIniFile ini(target);
    ini.WriteInteger("Parameter", "Acceleration", 1);
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "saving to " << target << " reported success";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + target);
    }
    EXPECT_TRUE(ini.Modified());
}

TEST(TIniFile, AFailedSaveRaisesAndLeavesTheOldFile) {
    TempDirectory dir;
    // The target is a directory: the rename over it fails.
    const std::string blocked = dir.File("blocked.ini");
    std::filesystem::create_directory(blocked);
    // A file inside the blocking directory holds the old content that must survive the failed
    // save.
    dir.Write(std::string("blocked.ini/inner.txt"), "old content\r\n");
    ExpectFailedSaveKeepsOldFile(blocked);
    EXPECT_EQ(dir.Read("blocked.ini/inner.txt"), "old content\r\n");
    EXPECT_EQ(dir.EntryCount(), 1);  // no temporary file left beside it

    // A name so long that the temporary file beside it cannot be named: the
    // old file is there and must stay byte for byte.
    const std::string longName = std::string(250, 'p') + ".ini";
    const std::string original = "[Parameter]\r\nAcceleration=5\r\n; note\n";
    const std::string existing = dir.Write(longName, original);
    ExpectFailedSaveKeepsOldFile(existing);
    EXPECT_EQ(dir.Read(longName), original);
    // Two entries remain: the blocked directory and the long-named file, with no temporary left
    // beside either.
    EXPECT_EQ(dir.EntryCount(), 2);

    // The directory does not exist: nothing can be created.
    ExpectFailedSaveKeepsOldFile(dir.File("missing/p.ini"));
    // A target in a missing directory adds no entry either.
    EXPECT_EQ(dir.EntryCount(), 2);
}

TEST(TIniFile, ASavedFileReplacesTheOldOneWhole) {
    TempDirectory dir;
    const std::string original = "[Parameter]\r\nAcceleration=5\r\n";
    const std::string path = dir.Write("p.ini", original);
    TIniFile ini(path);
    ini.WriteInteger("Parameter", "Acceleration", 6);
    EXPECT_EQ(dir.Read("p.ini"), original);  // nothing reaches the file before UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(dir.Read("p.ini"), "[Parameter]\r\nAcceleration=6\r\n");
    // The save replaces the whole content and leaves no other entry beside the file.
    EXPECT_EQ(dir.EntryCount(), 1);
}

}  // namespace
