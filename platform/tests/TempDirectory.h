#pragma once
// A fresh directory under /tmp for one test, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Files.h"

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    std::string Write(const std::string& name, const std::string& content) const {
        // Plain stream output, independent of the writer under test.
        const std::string path = File(name);
        std::ofstream out(path, std::ios::binary);
        out << content;
        if (!out.flush()) throw std::runtime_error("cannot write test fixture " + path);
        return path;
    }

    std::string Read(const std::string& name) const {
        std::string content;
        if (!ReadWholeFile(File(name), content)) throw std::runtime_error("cannot read " + name);
        return content;
    }

    // Names in the directory, to see that no temporary file was left behind.
    int EntryCount() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
        return count;
    }

private:
    std::string path_;
};
