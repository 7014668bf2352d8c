// Loading, saving and creating part-program files, the File menu's
// handlers and the program name kept in the parameter file. Program files
// are written all or nothing (the string list writes a temporary file and
// renames it), so a failed save leaves the old file as it was. How a file
// that cannot be read or written is reported is the edition's.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "BesideWindowThread.h"
#include "ControlUnit.h"
#include "DialogService.h"
#include "Errors.h"
#include "Files.h"
#include "ParameterFile.h"
#include "ParameterFileWrite.h"
#include "StringList.h"
#include "Vparameters.h"

namespace {

// A file up to this size is read at once (a few milliseconds); a bigger one
// beside the window thread, so the window and the machine cycle keep running.
// A program of more lines than this is freed there too when it is replaced.
constexpr std::uintmax_t kReadAtOnceBytes = 1u << 20;
constexpr std::size_t kFreeAtOnceLines = 100000;

void WriteParameters(const TControl_Unit& c) { WriteConsoleParameterFile(c, c.Params); }

std::vector<std::string> ReadProgramLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto read = [&] {
        if (!ReadTextFileLines(path, lines)) throw EInOutError("Cannot open file \"" + path + "\"");
    };
    std::error_code unknownSize;
    if (std::filesystem::file_size(path, unknownSize) > kReadAtOnceBytes && !unknownSize)
        RunBesideWindowThread(read);
    else
        read();
    return lines;
}

void FreeProgramLines(std::vector<std::string> lines) {
    if (lines.size() > kFreeAtOnceLines) RunBesideWindowThread([&] { std::vector<std::string>().swap(lines); });
}

}  // namespace

bool TControl_Unit::LoadProgram(const std::string& name) {
    std::string& programName = Params.GeneralParams.Program_Name;
    if (name.empty() && programName.empty()) return true;
    const std::string fileName = name.empty() ? programName : name;
    // The running program is never swapped for another under the machine.
    if (RefuseWhileProgramRuns()) return false;
    try {
        std::vector<std::string> lines = ReadProgramLines(fileName);
        // The window went on while a big file was read: RUN may have started.
        if (RefuseWhileProgramRuns()) return false;
        programName = fileName;
        SetCaption(programName);
        std::vector<std::string> previous = Program_list.Lines().Replace(std::move(lines));
        Files.NoteProgramNamed();
        FreeProgramLines(std::move(previous));
    } catch (const std::exception&) {
        // A failed load keeps the new name.
        programName = fileName;
        SetCaption(programName);
        Edition.ProgramFileFailed(programName, false, std::current_exception());
        return true;
    }
    // Outside the program's own report: a parameter file that cannot be
    // written is that file's error, with its name and why.
    WriteParameters(*this);
    return true;
}

void TControl_Unit::SaveProgram(const std::string& name) {
    std::string& programName = Params.GeneralParams.Program_Name;
    if (name.empty() && programName.empty()) return;
    try {
        if (!name.empty()) programName = name;
        SetCaption(programName);
        Program_list.Lines().SaveToFile(programName);
        Files.NoteProgramNamed();
        // Takes the parameters window's name edit back into the model: the
        // menu handlers assign the new name again afterwards.
        Vparameters->Window_to_Variables();
    } catch (const std::exception&) {
        Edition.ProgramFileFailed(programName, true, std::current_exception());
        return;
    }
    WriteParameters(*this);  // its failure is the parameter file's own, as in LoadProgram
}

void TControl_Unit::LoadFile1Click() {
    std::string fileName = Params.GeneralParams.Program_Name;
    if (Dialogs().OpenFile({"Open", "", fileName}, fileName) && !LoadProgram(fileName)) return;
    Params.GeneralParams.Program_Name = fileName;
    Vparameters->Variables_to_Window();
    WriteParameters(*this);
}

void TControl_Unit::Saveas1Click() {
    std::string fileName = Params.GeneralParams.Program_Name;
    if (Dialogs().SaveFile({"Save as", "", fileName}, fileName)) SaveProgram(fileName);
    Params.GeneralParams.Program_Name = fileName;
    Vparameters->Variables_to_Window();
    WriteParameters(*this);
}

// An empty program that New left without a name is never saved over the
// program named before: Save then asks for a name as Save as does.
void TControl_Unit::Save1Click() {
    if (Files.ProgramUnnamed()) {
        Saveas1Click();
        return;
    }
    SaveProgram("");
}

void TControl_Unit::New1Click() {
    Program_list.Lines().Clear();
    Files.NoteProgramUnnamed();
    Saveas1Click();
}

void TControl_Unit::FormClose() { Edition.CloseMainWindow(*this); }

void TControl_Unit::WriteProgramNameAndWait() {
    if (FileExists(Files.ParameterFileName()))
        WriteParameterKey(Files.ParameterFileName(), "Program_Name", Params.GeneralParams.Program_Name);
    Delay(500);
}
