// Part-program files: Open, Save, Save as and New with scripted file
// dialogs, the program name in the parameter file, and the error messages.
#include <filesystem>

#include "ConsoleFixture.h"
#include "ErrorBoundary.h"
#include "IniFile.h"
#include "StringList.h"

namespace {

// StartConsole writes the default parameter file and starts the console. StoredProgramName reads
// Program_Name back from that file's Parameter section. ShownTexts lists the texts of the shown
// dialogs in order.
class ProgramFileTest : public ConsoleFixture {
protected:
    TControl_Unit& StartConsole() {
        WriteParameters();
        return Start();
    }
    std::string StoredProgramName() {
        return TIniFile(dir.File("Tavrel_Parameters.ini")).ReadString("Parameter", "Program_Name", "<none>");
    }
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& s : dialogs.shown) texts.push_back(s.text);
        return texts;
    }
};

TEST_F(ProgramFileTest, AFileReadAndSavedAgainKeepsEveryLine) {
    TControl_Unit& c = StartConsole();
    // The file mixes LF and CR LF, has blank and space-only lines, and has no line end after M30.
    // Each line must still come through as its own entry, unchanged.
    const std::string path = dir.Write("part.nc", "G0 X1\n\n  \r\nN20 (c)\r\n\r\nM30");
    dialogs.fileAnswers.push_back(path);
    c.LoadFile1Click();
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G0 X1", "", "  ", "N20 (c)", "", "M30"}));
    EXPECT_EQ(c.Caption(), path);
    EXPECT_EQ(StoredProgramName(), path);
    // The open dialog starts from the program loaded at start-up, sample.nc.
    EXPECT_EQ(dialogs.fileRequests.back().initialName, dir.File("sample.nc"));
    c.Save1Click();
    // Save ends every line with CR LF, including the last one, which had none in the file.
    EXPECT_EQ(dir.Read("part.nc"), "G0 X1\r\n\r\n  \r\nN20 (c)\r\n\r\nM30\r\n");
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);  // Save asks nothing
}

TEST_F(ProgramFileTest, SaveAsStoresTheNewNameAndACancelledOpenStillRewritesTheParameterFile) {
    TControl_Unit& c = StartConsole();
    dialogs.fileAnswers.push_back(dir.File("copy.nc"));
    // Save as writes the start-up program's two lines to copy.nc and stores that name in the
    // parameter file.
    c.Saveas1Click();
    EXPECT_EQ(dir.Read("copy.nc"), "G00 X0 Y0\r\nM30\r\n");
    EXPECT_EQ(StoredProgramName(), dir.File("copy.nc"));
    c.Params.GeneralParams.Acceleration = 4321;
    c.Program_list.Lines().Assign({"edited"});
    // No answer is queued, so the dialog cancels. The list and stored name stay, but the parameter
    // file is still rewritten from the model, which the stored Acceleration of 4321 shows.
    c.LoadFile1Click();  // cancelled
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"edited"}));
    EXPECT_EQ(StoredProgramName(), dir.File("copy.nc"));
    EXPECT_EQ(TIniFile(dir.File("Tavrel_Parameters.ini")).ReadInteger("Parameter", "Acceleration", 0), 4321);
}

TEST_F(ProgramFileTest, AFailedOpenReportsTheNameAndKeepsItWithTheOldText) {
    TControl_Unit& c = StartConsole();
    const std::string missing = dir.File("missing.nc");
    dialogs.fileAnswers.push_back(missing);
    c.LoadFile1Click();
    // The failed name is reported as an Information message. It still becomes the caption and
    // Program_Name, while the list keeps the old lines.
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Error reading file: " + missing}));
    EXPECT_EQ(dialogs.shown[0].type, MsgType::Information);
    EXPECT_EQ(c.Caption(), missing);
    EXPECT_EQ(c.Params.GeneralParams.Program_Name, missing);
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G00 X0 Y0", "M30"}));
}

TEST_F(ProgramFileTest, AFailedSaveReportsTheNameAndLeavesNoFile) {
    TControl_Unit& c = StartConsole();
    // The folder does not exist, so the write fails. Nothing is created, and sample.nc is
    // untouched.
    const std::string bad = dir.File("no-such-folder/part.nc");
    dialogs.fileAnswers.push_back(bad);
    c.Saveas1Click();
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Error writing file: " + bad}));
    EXPECT_FALSE(std::filesystem::exists(bad));
    EXPECT_EQ(dir.Read("sample.nc"), "G00 X0 Y0\r\nM30\r\n");
}

// A parameter file that may not be written is named, with why: the program
// read or saved without fault is not blamed for it.
TEST_F(ProgramFileTest, AReadOnlyParameterFileIsReportedAsThatFileWithWhy) {
    TControl_Unit& c = StartConsole();
    const std::string parameters = dir.File("Tavrel_Parameters.ini");
    const std::string before = dir.Read("Tavrel_Parameters.ini");
    const std::string path = dir.Write("part.nc", "G0 X1\r\n");
    // Only the parameter file is made read-only. Both the open and the Save as succeed for the
    // program: the list holds the new line and copy.nc is written. Each one shows the same message
    // naming the parameter file.
    std::filesystem::permissions(parameters, std::filesystem::perms::owner_read);
    dialogs.fileAnswers.push_back(path);
    RunGuarded([&] { c.LoadFile1Click(); });
    dialogs.fileAnswers.push_back(dir.File("copy.nc"));
    RunGuarded([&] { c.Saveas1Click(); });
    const std::string expected = "Unable to write to " + parameters + ": the file is read-only";
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G0 X1"}));
    EXPECT_EQ(dir.Read("copy.nc"), "G0 X1\r\n");
    EXPECT_EQ(dir.Read("Tavrel_Parameters.ini"), before);
    // Write access is restored at the end. A failing EXPECT above does not return, so it is still
    // reached.
    std::filesystem::permissions(parameters, std::filesystem::perms::owner_all);
}

TEST_F(ProgramFileTest, NewWithANameSavesTheEmptyProgramThere) {
    TControl_Unit& c = StartConsole();
    dialogs.fileAnswers.push_back(dir.File("new.nc"));
    // New with a name empties the list, writes an empty file there and stores the name. The later
    // Save then goes to new.nc with no dialog.
    c.New1Click();
    EXPECT_TRUE(c.Program_list.Lines().All().empty());
    EXPECT_EQ(dir.Read("new.nc"), "");
    EXPECT_EQ(StoredProgramName(), dir.File("new.nc"));
    c.Program_list.Lines().Add("G0 X5");
    c.Save1Click();
    EXPECT_EQ(dir.Read("new.nc"), "G0 X5\r\n");
}

// The empty program of a cancelled New once overwrote the program loaded
// before at the next Save.
TEST_F(ProgramFileTest, SaveAfterACancelledNewAsksForANameInsteadOfOverwritingTheOldProgram) {
    TControl_Unit& c = StartConsole();
    // The cancelled New empties the list but keeps Program_Name at sample.nc. The following Save
    // must ask again rather than write the empty list over sample.nc.
    c.New1Click();  // dialog cancelled
    EXPECT_TRUE(c.Program_list.Lines().All().empty());
    EXPECT_EQ(c.Params.GeneralParams.Program_Name, dir.File("sample.nc"));
    c.Save1Click();  // asks again, cancelled again
    // Two requests so far: one from New and one from this Save. The third, from the named Save, is
    // the last. The final Save asks nothing.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dir.Read("sample.nc"), "G00 X0 Y0\r\nM30\r\n");
    c.Program_list.Lines().Add("G1 X1 F100");
    dialogs.fileAnswers.push_back(dir.File("named.nc"));
    c.Save1Click();
    EXPECT_EQ(dir.Read("named.nc"), "G1 X1 F100\r\n");
    EXPECT_EQ(dir.Read("sample.nc"), "G00 X0 Y0\r\nM30\r\n");
    c.Save1Click();  // named now: no dialog
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
}

// Programs come from editors on any system.
TEST_F(ProgramFileTest, EveryLineEndAndAByteOrderMarkLoadTheSameLines) {
    struct Case {
        const char* name;
        std::string content;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // The cases cover CR LF, LF only and CR only, with and without a UTF-8 byte order mark. All
    // must load the same three lines. Saving always writes CR LF without the mark.
    const Case cases[] = {
        {"CR LF", "%\r\nG0 X1\r\nM30\r\n"},
        {"LF", "%\nG0 X1\nM30\n"},
        {"CR only", "%\rG0 X1\rM30\r"},
        {"mark and CR LF", bom + "%\r\nG0 X1\r\nM30\r\n"},
        {"mark and CR only", bom + "%\rG0 X1\rM30"},
    };
    TControl_Unit& c = StartConsole();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each round rewrites part.nc with its content and queues it for the dialog. The Save in
        // the round then overwrites it before the next round writes it again.
        dialogs.fileAnswers.push_back(dir.Write("part.nc", test.content));
        c.LoadFile1Click();
        EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"%", "G0 X1", "M30"}));
        c.Save1Click();
        EXPECT_EQ(dir.Read("part.nc"), "%\r\nG0 X1\r\nM30\r\n");
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// Write-temp-and-rename once replaced a part program the operator had made
// read-only.
TEST_F(ProgramFileTest, AReadOnlyProgramIsNotOverwritten) {
    TControl_Unit& c = StartConsole();
    const std::string path = dir.Write("locked.nc", "G0 X1\r\n");
    dialogs.fileAnswers.push_back(path);
    c.LoadFile1Click();
    // The program is made read-only after loading. Save must then fail with the write error, leave
    // the file's text, and keep the edited list.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    c.Program_list.Lines().Assign({"M30"});
    c.Save1Click();
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Error writing file: " + path}));
    EXPECT_EQ(dir.Read("locked.nc"), "G0 X1\r\n");
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"M30"}));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST_F(ProgramFileTest, TheNextSaveRemovesWhatAnInterruptedSaveLeftBeside) {
    TControl_Unit& c = StartConsole();
    // Leftover files with this suffix stand beside programs. Save removes only the one beside the
    // program it saves; the one beside other.nc stays.
    dir.Write("sample.nc.tmp-Q7rT2x", "G0 X1\r\nG0 X");  // cut off mid-write
    dir.Write("other.nc.tmp-Q7rT2x", "kept");
    c.Save1Click();
    EXPECT_FALSE(std::filesystem::exists(dir.File("sample.nc.tmp-Q7rT2x")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("other.nc.tmp-Q7rT2x")));
    EXPECT_EQ(dir.Read("sample.nc"), "G00 X0 Y0\r\nM30\r\n");
}

// A big file is read while the window goes on: what runs meanwhile still
// sees the old program under its old name, and the new one comes whole.
class BigProgramFileTest : public ProgramFileTest {
protected:
    std::string WriteBigProgram() {
        std::string text;
        // Lines are appended until the text passes 2u << 20 = 2097152 bytes. bigLines counts them,
        // so the loaded list should have bigLines+1 lines with M30 at index bigLines.
        for (int i = 0; text.size() <= 2u << 20; ++i) text += "N" + std::to_string(i) + " G01 X1 F100\r\n";
        bigLines = static_cast<int>(SplitLines(text).size());
        return dir.Write("big.nc", text + "M30\r\n");
    }
    int bigLines = 0;
};

TEST_F(BigProgramFileTest, TheWindowGoesOnWhileItIsReadAndTheProgramComesWhole) {
    TControl_Unit& c = StartConsole();
    const std::string path = WriteBigProgram();
    bool handled = false;
    // This runs while the load waits. It must still see the old two lines and caption, and its
    // Save writes the old program back under sample.nc unchanged.
    DuringNextWait([&] {
        handled = true;
        EXPECT_EQ(c.Program_list.Lines().Count(), 2);
        EXPECT_EQ(c.Caption(), dir.File("sample.nc"));
        c.Save1Click();  // saves the old program under its own name
    });
    dialogs.fileAnswers.push_back(path);
    c.LoadFile1Click();
    EXPECT_TRUE(handled);
    EXPECT_EQ(c.Program_list.Lines().Count(), bigLines + 1);
    EXPECT_EQ(c.Program_list.Lines()[bigLines], "M30");
    EXPECT_EQ(c.Caption(), path);
    EXPECT_EQ(StoredProgramName(), path);
    EXPECT_EQ(dir.Read("sample.nc"), "G00 X0 Y0\r\nM30\r\n");
}

// RUN pressed while the file is read starts the program on show; the one
// being read must not replace it under the running machine.
TEST_F(BigProgramFileTest, ARunStartedWhileItIsReadKeepsItsProgram) {
    TControl_Unit& c = StartConsole();
    const std::string path = WriteBigProgram();
    // Noting a connection lets RUN be accepted. Once the program is running, the finished read is
    // dropped: the list, name, caption and stored name all stay the old ones, with only the status
    // line written.
    c.Session.NoteConnected();  // accepted by RUN; no port, so no cycle runs
    DuringNextWait([&] { c.Run_button.Click(); });
    dialogs.fileAnswers.push_back(path);
    c.LoadFile1Click();
    ASSERT_TRUE(c.Run.ProgramRunning());
    EXPECT_EQ(c.Edit1.Text(), "Must not be Running Program");
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G00 X0 Y0", "M30"}));
    EXPECT_EQ(c.Params.GeneralParams.Program_Name, dir.File("sample.nc"));
    EXPECT_EQ(c.Caption(), dir.File("sample.nc"));
    EXPECT_EQ(StoredProgramName(), dir.File("sample.nc"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProgramFileTest, OpenWhileAProgramRunsChangesNothing) {
    TControl_Unit& c = StartConsole();
    const std::string path = dir.Write("other.nc", "G0 X9\r\n");
    // Marking a program as started makes Open refuse before it reads anything. The stored name
    // therefore stays sample.nc.
    c.Run.Change(RunEvent::ProgramStarts);
    dialogs.fileAnswers.push_back(path);
    c.LoadFile1Click();
    EXPECT_EQ(c.Edit1.Text(), "Must not be Running Program");
    EXPECT_EQ(c.Program_list.Lines().All(), (std::vector<std::string>{"G00 X0 Y0", "M30"}));
    EXPECT_EQ(c.Params.GeneralParams.Program_Name, dir.File("sample.nc"));
    EXPECT_EQ(StoredProgramName(), dir.File("sample.nc"));
}

TEST_F(ProgramFileTest, ClosingWritesOnlyTheProgramNameAndOnlyIntoAnExistingFile) {
    TControl_Unit& c = StartConsole();
    const std::string before = dir.Read("Tavrel_Parameters.ini");
    c.Params.GeneralParams.Program_Name = "other.nc";
    c.Params.GeneralParams.Acceleration = 777;
    c.FormClose();
    EXPECT_EQ(StoredProgramName(), "other.nc");
    // The old text is written to before.ini and read back, so the closed file's Acceleration must
    // match the one it had before. The model's 777 must not be stored; only Program_Name changes.
    EXPECT_EQ(TIniFile(dir.File("Tavrel_Parameters.ini")).ReadInteger("Parameter", "Acceleration", -1),
              TIniFile(dir.Write("before.ini", before)).ReadInteger("Parameter", "Acceleration", -1));
    std::filesystem::remove(dir.File("Tavrel_Parameters.ini"));
    // With the parameter file removed, closing must not create it again.
    c.FormClose();
    EXPECT_FALSE(std::filesystem::exists(dir.File("Tavrel_Parameters.ini")));
}

}  // namespace
