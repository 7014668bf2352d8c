#pragma once
// The sample desk machine of tools/run.sh (tools/desk-machine): its
// parameter files, its simulator settings and its sample program, written
// into a program directory as run.sh writes them.
#include <fstream>
#include <sstream>
#include <string>

namespace desk_machine {

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `templates` holds the machine's files; `dir` ends with '/'. The parameter
// file is the edition's own ("Tavrel_Parameters.ini" or "Mirenta.ini") and
// names the copied program by its full path.
inline void Write(const std::string& templates, const std::string& dir,
                  const std::string& parameterFile = "Tavrel_Parameters.ini") {
    std::ofstream(dir + "sample.nc", std::ios::binary) << ReadWhole(templates + "/sample.nc");
    std::ofstream(dir + "controller.ini", std::ios::binary) << ReadWhole(templates + "/controller.ini");
    std::istringstream parameters(ReadWhole(templates + "/" + parameterFile));
    std::ofstream out(dir + parameterFile, std::ios::binary);
    for (std::string line; std::getline(parameters, line);) {
        if (line.rfind("Program_Name=", 0) == 0) line = "Program_Name=" + dir + "sample.nc";
        out << line << "\n";
    }
}

}  // namespace desk_machine
