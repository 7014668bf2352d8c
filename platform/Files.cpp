#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "Errors.h"

namespace {

std::string programDirectoryOverride;

std::string WithTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

bool WriteAll(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// The process's file-creation mask, read without changing it (umask() would
// briefly clear it for every thread).
mode_t CurrentUmask() {
    std::string status;
    if (!ReadWholeFile("/proc/self/status", status)) return 022;
    const size_t pos = status.find("Umask:");
    if (pos == std::string::npos) return 022;
    mode_t mask = 0;
    for (size_t i = status.find_first_of("01234567", pos); i < status.size(); ++i) {
        const char c = status[i];
        if (c < '0' || c > '7') break;
        mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(c - '0'));
    }
    return mask;
}

// The replacement keeps the permissions of the file it replaces; a new file
// gets the usual ones (0666 less the umask) instead of mkstemp's 0600.
mode_t ModeForReplacement(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

}  // namespace

std::string ProgramDirectory() {
    if (!programDirectoryOverride.empty()) return programDirectoryOverride;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "./";
    return WithTrailingSlash(executable.parent_path().string());
}

void SetProgramDirectoryForTesting(const std::string& directory) {
    programDirectoryOverride = directory.empty() ? std::string() : WithTrailingSlash(directory);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void WriteFileAtomically(const std::string& path, const std::string& content,
                         const std::string& errorText) {
    std::string tempName = path + ".tmp-XXXXXX";
    std::vector<char> tempBuffer(tempName.begin(), tempName.end());
    tempBuffer.push_back('\0');
    const int fd = ::mkstemp(tempBuffer.data());
    if (fd < 0) throw EInOutError(errorText);
    tempName = tempBuffer.data();

    bool ok = WriteAll(fd, content);
    ok = ok && ::fchmod(fd, ModeForReplacement(path)) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempName.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempName.c_str());
        throw EInOutError(errorText);
    }
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    content = std::move(data);
    return true;
}
