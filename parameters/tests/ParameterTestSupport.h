#pragma once
// Shared set-up of the parameter-file tests: a program directory and a
// separate current directory (where a legacy file would be looked for), and
// helpers that fill and read models.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <type_traits>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "LegacyFileTakeOver.h"
#include "ParameterFile.h"
#include "ScriptedDialogs.h"
#include "TempDirectory.h"

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes `directory` the current directory until destroyed.
class CurrentDirectoryGuard {
public:
    explicit CurrentDirectoryGuard(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~CurrentDirectoryGuard() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    std::filesystem::path previous_;
};

struct LoadedModel {
    TParameters params{};
    TDigitizeSettings digitize{};
};

class ParameterFileTest : public ::testing::Test {
protected:
    ParameterFileTest()
        : programDir_(root_.File("program")), currentDir_(root_.File("current")) {
        std::filesystem::create_directories(programDir_);
        std::filesystem::create_directories(currentDir_);
        cwd_.emplace(currentDir_);
    }

    const ParameterFileLayout& Layout() const { return CurrentParameterFileLayout(); }
    std::string ParameterPath() const { return (programDir_ / "Tavrel_Parameters.ini").string(); }
    std::string LegacyPath() const { return (currentDir_ / "Mirenta.ini").string(); }

    LoadedModel ReadFile(const std::string& path) {
        LoadedModel m;
        Read_Parameter_File(m.params, m.digitize, path, Layout(), [this] { ++closeRequests_; });
        return m;
    }
    LoadedModel ReadContent(const std::string& fileText) {
        WriteText(ParameterPath(), fileText);
        return ReadFile(ParameterPath());
    }

    TempDirectory root_;
    std::filesystem::path programDir_;
    std::filesystem::path currentDir_;
    std::optional<CurrentDirectoryGuard> cwd_;
    ScriptedDialogs dialogs_;
    int closeRequests_ = 0;
};

// Gives every key a value of its own, none equal to its default or to zero,
// each within its key's own range (a gain fits the chip's 16-bit word) but
// the directions, and with the axis's values not agreeing with each other.
inline LoadedModel DistinctModel(const ParameterFileLayout& layout) {
    LoadedModel m;
    int n = 0;
    for (const ParameterKey& entry : layout.keys) {
        ++n;
        std::visit(
            [&](const auto& key) {
                auto& field = key.field(m.params, m.digitize);
                using Field = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, int32_t>)
                    field = 1000 + n;
                else if constexpr (std::is_same_v<Field, double>)
                    field = n + 0.25;  // exact in binary and in 15 digits
                else
                    field = "Text " + std::to_string(n);
            },
            entry.value);
    }
    return m;
}

// The same within the limits the reader keeps: directions are -1, 0 or 1,
// the negative limit lies below the positive one and the backlash within
// the travel between them; each still differs from the other fields of its
// axis.
inline LoadedModel DistinctWorkableModel(const ParameterFileLayout& layout) {
    LoadedModel m = DistinctModel(layout);
    for (Taxis_par& axis : m.params.Axis) {
        axis.Key_dir = 0;
        axis.Axis_Dir = -1;
        axis.Home_Dir = 1;
        axis.Limit_Neg = -axis.Limit_Neg;
        axis.Backlash -= 1000;
    }
    return m;
}
