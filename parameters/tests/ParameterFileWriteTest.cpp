// Writing the parameter file: round trip, key order and placement, number
// text, keeping unknown content, single-key writes and failed saves.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "CommaLocale.h"
#include "Errors.h"
#include "ModelFields.h"
#include "ParameterTestSupport.h"
#include "StringList.h"

namespace {

// Returns the text before the first '='; a line without '=' comes back whole, because find gives
// npos and substr then takes everything, so section headers and comment lines pass through
// unchanged.
std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

// "[Section]" lines and key names, in file order.
std::vector<std::string> Structure(const std::string& text) {
    std::vector<std::string> out;
    // Blank lines are dropped, so comparisons made through Structure ignore spacing. A line
    // starting with '[' is kept whole and any other line is cut to its key, so values never affect
    // the result.
    for (const std::string& line : SplitLines(text))
        if (!line.empty()) out.push_back(line[0] == '[' ? line : KeyOf(line));
    return out;
}

// Builds the order a fresh file must have: the parameter section, then the four axis sections,
// each followed by the layout's keys for that section in table order. A layout key whose section
// is none of these five never appears in the result.
std::vector<std::string> ExpectedNewFileStructure(const ParameterFileLayout& layout) {
    std::vector<std::string> out;
    for (const std::string& section : {kParameterSection, AxisSection(0), AxisSection(1),
                                      AxisSection(2), AxisSection(3)}) {
        out.push_back("[" + section + "]");
        for (const ParameterKey& entry : layout.keys)
            if (entry.section == section) out.push_back(entry.key);
    }
    return out;
}

using WriteParameterFile = ParameterFileTest;

// Writes a model of distinct values and reads it back, then compares every field. It also checks
// that slots the layout does not use read back as zero.
TEST_F(WriteParameterFile, WrittenFileReadsBackToTheSameModel) {
    const LoadedModel original = DistinctWorkableModel(Layout());
    Write_Parameter_File(original.params, original.digitize, ParameterPath(), Layout());
    const LoadedModel m = ReadFile(ParameterPath());
    EXPECT_EQ(AllFields(m.params, m.digitize), AllFields(original.params, original.digitize));
    EXPECT_TRUE(UnusedSlotsAreZero(m.params));
}

TEST_F(WriteParameterFile, RealsSurviveTheFifteenDigitText) {
    // Each value must read back exactly equal, not within a tolerance. The list covers a fraction
    // with no exact binary form, negatives, tiny and huge exponents, a value with exactly fifteen
    // significant digits, and zero.
    const double values[] = {0.1, 25.4, -25.98, 0.000005, 1.5e-7, 1e15, 123456.789012345, -148.5, 0};
    for (double value : values) {
        // A fresh model on each pass keeps earlier values from carrying over. The value streamed
        // into a failure names the case that broke.
        LoadedModel original = DistinctModel(Layout());
        original.params.GeneralParams.ToolRadius[4] = value;
        Write_Parameter_File(original.params, original.digitize, ParameterPath(), Layout());
        EXPECT_EQ(ReadFile(ParameterPath()).params.GeneralParams.ToolRadius[4], value) << value;
    }
}

// A value written by hand with more digits than the file keeps: the first
// store rounds it to 15 significant digits, and from then on it reads and
// writes back unchanged.
TEST_F(WriteParameterFile, ARealOfMoreThanFifteenDigitsIsStoredToFifteenAndThenKept) {
    const LoadedModel typed = ReadContent("[Parameter]\r\nK_maxPun=8888888888888888888888888881000\r\n");
    // The reader turns the long literal into the nearest double, so the starting value equals that
    // literal's double.
    ASSERT_EQ(typed.params.GeneralParams.K_maxPun, 8888888888888888888888888881000.0);
    Write_Parameter_File(typed.params, typed.digitize, ParameterPath(), Layout());
    const LoadedModel stored = ReadFile(ParameterPath());
    // Rounding to 15 significant digits turns the run of eights into 8.88888888888889e30: the
    // sixteenth digit is an 8, so the fifteenth rounds up to 9.
    EXPECT_EQ(stored.params.GeneralParams.K_maxPun, 8.88888888888889e30);
    Write_Parameter_File(stored.params, stored.digitize, ParameterPath(), Layout());
    // A second write and read of the rounded value changes no field, so the fifteen-digit text is
    // a fixed point.
    const LoadedModel again = ReadFile(ParameterPath());
    EXPECT_EQ(AllFields(again.params, again.digitize), AllFields(stored.params, stored.digitize));
}

TEST_F(WriteParameterFile, NewFileHoldsSectionsAndKeysInTableOrder) {
    const LoadedModel defaults = ReadContent("");
    // Removing the file leaves the writer no existing lines to keep, so it must lay out every
    // section and key by itself.
    std::filesystem::remove(ParameterPath());
    Write_Parameter_File(defaults.params, defaults.digitize, ParameterPath(), Layout());
    const std::string text = ::ReadText(ParameterPath());
    EXPECT_EQ(Structure(text), ExpectedNewFileStructure(Layout()));

    // Keys 61-156 close [Parameter], before [Axis_0].
    const std::vector<std::string> structure = Structure(text);
    const auto axis0 = std::find(structure.begin(), structure.end(), "[Axis_0]");
    // ASSERT stops the test before axis0 - 1 or end() could be dereferenced when the header is
    // missing.
    ASSERT_NE(axis0, structure.end());
    EXPECT_EQ(*(axis0 - 1), "ToolDia");
    const std::vector<std::string> lines = SplitLines(text);

    // Spot checks of the exact default text. A small real is written as 5E-6 with a capital E, and
    // a whole real such as Convert is written as 1 with no decimal point. Strings and key names
    // are written verbatim.
    for (const char* line : {"Program_Name=error", "K_Arc=5E-6", "K_PunPun=5E-6", "G83_Dist=0.1",
                             "ToolHomeZ=-148.5", "RowOffsetX=-25.98", "N_Pulses_unit=1440",
                             "Convert=1", "Limit_Neg=-9999999", "long1=-17.8562", "G58A=17",
                             "Letter_Ident=Y", "Key_Dir_Neg=Alt+Down"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(WriteParameterFile, SecondWriteKeepsTheOrder) {
    LoadedModel m = DistinctModel(Layout());
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    const std::string first = ::ReadText(ParameterPath());
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    // Writing the same model twice must give byte-identical files, not just equal values.
    EXPECT_EQ(::ReadText(ParameterPath()), first) << "the same model writes the same bytes";

    // Changes a string, an axis real and a digitize field; only values may change, never the order
    // of lines.
    m.params.GeneralParams.Program_Name = "other.nc";
    m.params.Axis[3].Convert = 25.4;
    m.digitize.Zsafe = -1;
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    EXPECT_EQ(Structure(::ReadText(ParameterPath())), Structure(first));
}

TEST_F(WriteParameterFile, ExistingLinesStayAndMissingKeysCloseTheirSection) {
    // Holds an unknown comment line, foreign sections before and after the known ones, and keys
    // the layout lacks in both [Parameter] and [Axis_0].
    const std::string original =
        "; settings of machine 7\n"
        "[Custom]\n"
        "Foo=bar\n"
        "[Parameter]\n"
        "Extra=1\n"
        "Program_Name=part.nc\n"
        "[Axis_0]\n"
        "Convert=25.4\n"
        "Own_Key=5\n"
        "[Other]\n"
        "Baz=qux\n";
    const LoadedModel m = ReadContent(original);
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    const std::vector<std::string> lines = SplitLines(::ReadText(ParameterPath()));

    // Gives the index of the first line equal to the given text.
    auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // ASSERT so the fixed indexes below are not read when the file starts differently.
    ASSERT_EQ(lines[0], "; settings of machine 7");
    EXPECT_EQ(lines[1], "[Custom]");
    EXPECT_EQ(lines[2], "Foo=bar");
    EXPECT_EQ(lines[3], "[Parameter]");
    EXPECT_EQ(lines[4], "Extra=1");
    EXPECT_EQ(lines[5], "Program_Name=part.nc");
    // The unknown Extra stays where it was, and the layout keys absent from [Parameter] are
    // appended after the existing lines, starting at this line.
    EXPECT_EQ(KeyOf(lines[6]), "Lubrication_Time") << "missing keys follow the existing ones";
    const auto axis0 = at("[Axis_0]");
    EXPECT_EQ(KeyOf(lines[axis0 - 1]), "ToolDia");
    // Existing axis lines keep their order, including Own_Key, which the layout does not know; the
    // missing axis keys, starting with Key_Dir_Pos, follow them.
    EXPECT_EQ(lines[axis0 + 1], "Convert=25.4");
    EXPECT_EQ(lines[axis0 + 2], "Own_Key=5");
    EXPECT_EQ(KeyOf(lines[axis0 + 3]), "Key_Dir_Pos");
    const auto other = at("[Other]");
    EXPECT_EQ(lines[other + 1], "Baz=qux");
    // [Axis_1] to [Axis_3] were absent, so they are added after the content of [Other].
    EXPECT_GT(at("[Axis_1]"), other) << "new sections go to the end of the file";
}

TEST_F(WriteParameterFile, TheModelIsWrittenNotChanged) {
    const LoadedModel original = DistinctModel(Layout());
    // The copy is taken before the write, so comparing all fields afterwards shows any change the
    // writer made to the model.
    const LoadedModel copy = original;
    Write_Parameter_File(original.params, original.digitize, ParameterPath(), Layout());
    EXPECT_EQ(AllFields(original.params, original.digitize), AllFields(copy.params, copy.digitize));
}

TEST_F(WriteParameterFile, RealsUseThePointUnderACommaLocale) {
    // Building the locale inside an optional lets reset() end it early. The read-back still runs
    // under the comma locale, so both the writer and the reader are shown to ignore it, and the
    // raw text is checked after the locale is restored.
    std::optional<CommaLocale> comma(std::in_place);
    // Skips rather than fails on machines without such a locale.
    if (!comma->Active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    LoadedModel m = ReadContent("");
    m.params.Axis[0].Convert = 25.4;
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    const LoadedModel back = ReadFile(ParameterPath());
    comma.reset();
    const std::vector<std::string> lines = SplitLines(::ReadText(ParameterPath()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Convert=25.4"), lines.end());
    EXPECT_EQ(back.params.Axis[0].Convert, 25.4);
}

TEST_F(WriteParameterFile, SingleKeysChangeOnlyTheirLine) {
    const LoadedModel m = DistinctModel(Layout());
    Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout());
    const std::vector<std::string> before = SplitLines(::ReadText(ParameterPath()));

    // Tries both the string and the int32_t form of the single-key write on a file written whole
    // beforehand.
    WriteParameterKey(ParameterPath(), "Program_Name", std::string("/parts/bracket.nc"));
    WriteParameterKey(ParameterPath(), "Current_tool", int32_t{7});

    const std::vector<std::string> after = SplitLines(::ReadText(ParameterPath()));
    // The line count must not change, so the loop can match lines by position.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Chooses the expected text by the key of the old line at the same position. Every other
        // line must stay byte-identical.
        const std::string key = KeyOf(before[i]);
        if (key == "Program_Name")
            EXPECT_EQ(after[i], "Program_Name=/parts/bracket.nc");
        else if (key == "Current_tool")
            EXPECT_EQ(after[i], "Current_tool=7");
        else
            EXPECT_EQ(after[i], before[i]);
    }
    const LoadedModel back = ReadFile(ParameterPath());
    EXPECT_EQ(back.params.GeneralParams.Program_Name, "/parts/bracket.nc");
    EXPECT_EQ(back.params.GeneralParams.Current_tool, 7);
}

TEST_F(WriteParameterFile, SingleKeyMissingFromTheFileClosesParameterSection) {
    WriteText(ParameterPath(), "[Parameter]\nProgram_Name=a.nc\n[Axis_0]\nConvert=1\n");
    // The key is absent, so it goes in as the last line of [Parameter], before [Axis_0], and not
    // at the end of the file.
    WriteParameterKey(ParameterPath(), "Current_tool", int32_t{3});
    EXPECT_EQ(SplitLines(::ReadText(ParameterPath())),
              (std::vector<std::string>{"[Parameter]", "Program_Name=a.nc", "Current_tool=3",
                                        "[Axis_0]", "Convert=1"}));
}

// A failed save reports the path and why, and stores nothing.
TEST_F(WriteParameterFile, UnwritableTargetRaisesUnableToWrite) {
    // The parent directory does not exist, so opening the path fails.
    const std::string missingDir = (programDir_ / "gone" / "Tavrel_Parameters.ini").string();
    // A directory sits at the target path itself.
    const std::string directory = (programDir_ / "adir").string();
    std::filesystem::create_directories(directory);
    const LoadedModel m = DistinctModel(Layout());
    const struct {
        std::string path;
        const char* why;
    } targets[] = {{missingDir, "No such file or directory"}, {directory, "Is a directory"}};
    for (const auto& target : targets) {
        try {
            Write_Parameter_File(m.params, m.digitize, target.path, Layout());
            ADD_FAILURE() << "no error for " << target.path;
        } catch (const EInOutError& e) {
            // The message has the form "Unable to write to <path>: <system reason>".
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + target.path + ": " + target.why);
        }
    }
    // The failed saves neither removed the directory nor created the missing parent.
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_FALSE(std::filesystem::exists(programDir_ / "gone"));
    try {
        // The single-key write reports a failure in the same form.
        WriteParameterKey(missingDir, "Current_tool", int32_t{1});
        ADD_FAILURE() << "no error for a single key";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + missingDir + ": No such file or directory");
    }
}

// Lowers the largest file size this process may write, for the life of the object.
class FileSizeLimit {
public:
    // Saves the current limit and SIGXFSZ handler, then lowers only the soft limit and keeps the
    // hard one, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of killing us
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Restores the saved limit and handler when the scope ends, so later writes run without
        // the cap.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Holds both the soft and hard limits read at construction.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The rename of an all-or-nothing save would go round the file's mode.
TEST_F(WriteParameterFile, AReadOnlyFileIsNotReplaced) {
    const std::string before = "[Parameter]\r\nMax_Spindle_Speed=12000\r\n";
    WriteText(ParameterPath(), before);
    // Removes every write bit, leaving read access only.
    std::filesystem::permissions(ParameterPath(), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
    const LoadedModel m = DistinctModel(Layout());
    // The whole-file save and the single-key save are each run in turn, and both must refuse.
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { Write_Parameter_File(m.params, m.digitize, ParameterPath(), Layout()); },
             [&] { WriteParameterKey(ParameterPath(), "Current_tool", int32_t{3}); }}) {
        try {
            write();
            ADD_FAILURE() << "a read-only parameter file was replaced";
        } catch (const EInOutError& e) {
            // The reason is this fixed text, not the system's error text.
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + ParameterPath() + ": the file is read-only");
        }
    }
    // The content must be byte-for-byte what it was before.
    EXPECT_EQ(::ReadText(ParameterPath()), before);
    // Gives the owner full access again, so the file can be changed or removed afterwards.
    std::filesystem::permissions(ParameterPath(), std::filesystem::perms::owner_all);
}

TEST_F(WriteParameterFile, SaveThatFailsHalfWayKeepsTheOldFile) {
    const LoadedModel old = ReadContent("");
    Write_Parameter_File(old.params, old.digitize, ParameterPath(), Layout());
    const std::string before = ::ReadText(ParameterPath());
    // Confirms the premise that a full file is much larger than the 512-byte cap used below.
    ASSERT_GT(before.size(), 1000u);

    LoadedModel changed = DistinctModel(Layout());
    {
        FileSizeLimit limit(512);  // the new file cannot be written whole
        try {
            Write_Parameter_File(changed.params, changed.digitize, ParameterPath(), Layout());
            ADD_FAILURE() << "no error for a save that could not be stored";
        } catch (const EInOutError& e) {
            // With SIGXFSZ ignored, writing past the cap fails with EFBIG, whose system text is
            // "File too large".
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + ParameterPath() + ": File too large");
        }
    }
    // The old file survives unchanged even though the new content was partly written.
    EXPECT_EQ(::ReadText(ParameterPath()), before);
    size_t files = 0;
    // Counts the directory entries: only the parameter file may remain, so whatever the failed
    // save wrote beside it must be gone.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(programDir_)) ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
