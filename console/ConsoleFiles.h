#pragma once
// The console's files: the parameter file's path (in the program's
// directory, named by the edition), and whether the program in the window
// has a name yet (a New whose save dialog was cancelled left it unnamed:
// Save must ask for a name instead of overwriting Program_Name).
#include <string>

class ConsoleFiles {
public:
    const std::string& ParameterFileName() const { return parameterFileName_; }
    void SetParameterFileName(std::string path) { parameterFileName_ = std::move(path); }

    bool ProgramUnnamed() const { return programUnnamed_; }
    void NoteProgramUnnamed() { programUnnamed_ = true; }
    void NoteProgramNamed() { programUnnamed_ = false; }

private:
    std::string parameterFileName_;
    bool programUnnamed_ = false;
};
