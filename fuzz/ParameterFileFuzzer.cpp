// The parameter file on any content: read it, write the model, read the
// written file again. The second model must be the first one, key by key
// (numbers compared by their exact shortest text, so that even a value
// without a number's meaning must come back as it went out). Missing-file
// and rejected-value messages go to scripted dialogs.
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "ParameterFile.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"

namespace {

std::string Exact(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}
std::string Exact(int32_t v) { return std::to_string(v); }
std::string Exact(const std::string& v) { return v; }

struct Model {
    TParameters params{};
    TDigitizeSettings digitize{};
};

// The first key whose value differs, or "" when none does.
std::string FirstDifference(const ParameterFileLayout& layout, Model& a, Model& b) {
    for (const ParameterKey& entry : layout.keys) {
        std::string first, second;
        std::visit(
            [&](const auto& key) {
                first = Exact(key.field(a.params, a.digitize));
                second = Exact(key.field(b.params, b.digitize));
            },
            entry.value);
        if (first != second) return entry.section + "." + entry.key + ": '" + first + "' then '" + second + "'";
    }
    return {};
}

struct Place {
    Place() {
        SetProgramDirectoryForTesting(dir.File(""));
        // No legacy file to take over: the current directory is empty.
        std::filesystem::create_directory(dir.File("current"));
        if (::chdir(dir.File("current").c_str()) != 0) std::abort();
    }
    TempDirectory dir;
    ScriptedDialogs dialogs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Place place;
    const ParameterFileLayout& layout = CurrentParameterFileLayout();
    const std::string path = place.dir.Write("Tavrel_Parameters.ini", std::string(reinterpret_cast<const char*>(data), size));
    Model first;
    if (!Read_Parameter_File(first.params, first.digitize, path, layout, [] {})) return 0;
    Write_Parameter_File(first.params, first.digitize, path, layout);
    Model second;
    if (!Read_Parameter_File(second.params, second.digitize, path, layout, [] {})) {
        std::fprintf(stderr, "the written parameter file could not be read again\n");
        std::abort();
    }
    if (const std::string difference = FirstDifference(layout, first, second); !difference.empty()) {
        std::fprintf(stderr, "read, written and read again, the model changed: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
