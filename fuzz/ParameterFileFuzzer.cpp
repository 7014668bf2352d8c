// The parameter file on any content: read it, write the model, read the
// written file again. The second model must be the first one, key by key:
// reals as far as the file's text holds them (15 significant digits, so a
// value typed with more is stored to 15), everything else exactly. A second
// round trip must then change nothing at all, reals compared by their exact
// shortest text. Messages go to scripted dialogs.
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>

#include "NumberText.h"
#include "ParameterFile.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"

namespace {

// A real as the file holds it, or exactly.
enum class RealPrecision { FileText, Exact };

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
std::string FirstDifference(const ParameterFileLayout& layout, Model& a, Model& b, RealPrecision precision) {
    auto text = [precision](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            if (precision == RealPrecision::FileText) return FloatToStr(value);
        }
        return Exact(value);
    };
    for (const ParameterKey& entry : layout.keys) {
        std::string first, second;
        std::visit(
            [&](const auto& key) {
                first = text(key.field(a.params, a.digitize));
                second = text(key.field(b.params, b.digitize));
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

// Writes the model and reads the file again.
Model RoundTrip(Model& model, const std::string& path, const ParameterFileLayout& layout) {
    Write_Parameter_File(model.params, model.digitize, path, layout);
    Model read;
    if (!Read_Parameter_File(read.params, read.digitize, path, layout, [] {})) {
        std::fprintf(stderr, "the written parameter file could not be read again\n");
        std::abort();
    }
    return read;
}

void Check(const std::string& difference, const char* what) {
    if (difference.empty()) return;
    std::fprintf(stderr, "read, written and read again, %s: %s\n", what, difference.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Place place;
    const ParameterFileLayout& layout = CurrentParameterFileLayout();
    const std::string path = place.dir.Write("Tavrel_Parameters.ini", std::string(reinterpret_cast<const char*>(data), size));
    Model first;
    if (!Read_Parameter_File(first.params, first.digitize, path, layout, [] {})) return 0;
    Model second = RoundTrip(first, path, layout);
    Check(FirstDifference(layout, first, second, RealPrecision::FileText), "the model changed");
    Model third = RoundTrip(second, path, layout);
    Check(FirstDifference(layout, second, third, RealPrecision::Exact),
          "a second round trip changed the model");
    return 0;
}
