#pragma once
// Private-profile INI file. Section and key names match case-insensitively;
// a changed key keeps its line, a missing key goes to the end of its
// section, a missing section to the end of the file; nothing is deleted or
// reordered; there are no inline comments; LF, CR LF and a lone CR end a
// line, and a UTF-8 byte-order mark at the file's start is skipped.
//
// Writes change the text held in memory; UpdateFile() stores it all or
// nothing (a temporary file beside it, then rename) and raises EInOutError
// "Unable to write to <path>" when that fails, leaving the old file intact.
#include <cstdint>
#include <string>
#include <vector>

class TIniFile {
public:
    explicit TIniFile(std::string path);  // reads the file if it exists

    const std::string& FileName() const { return path_; }

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;

    // The value without surrounding blanks; `fallback` when the key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // Missing, empty or unparsable: the fallback. "0x1F" (longer than two
    // characters) is hexadecimal, as is "$1F".
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const;
    // Missing, empty or unparsable: the fallback.
    double ReadFloat(const std::string& section, const std::string& key, double fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteFloat(const std::string& section, const std::string& key, double value);  // general format

    void UpdateFile();  // store all or nothing
    bool Modified() const { return modified_; }

private:
    std::string path_;
    std::vector<std::string> lines_;
    bool modified_ = false;
    // helpers are private to IniFile.cpp
    friend struct IniFileAccess;
};
