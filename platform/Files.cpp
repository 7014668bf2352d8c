#include "Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "Errors.h"

namespace {

std::string programDirectoryOverride;

std::string WithTrailingSlash(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

// The system's word for the last failure.
std::string SystemReason() { return std::strerror(errno); }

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

// An existing file that may not be written is not replaced either: the
// rename would go round its permission. A file without any write permission
// counts as read-only even for a process that access() lets write anything.
bool ExistsReadOnly(const std::string& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return false;
    return ::access(path.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0;
}

constexpr char kTempInfix[] = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

bool IsTempNameOf(const std::string& candidate, const std::string& fileName) {
    const std::string prefix = fileName + kTempInfix;
    if (candidate.size() != prefix.size() + kTempSuffixLength) return false;
    if (candidate.compare(0, prefix.size(), prefix) != 0) return false;
    const auto isNameCharacter = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                       isNameCharacter);
}

// Temporary files that an interrupted save of this file left beside it.
void RemoveLeftoverTempFiles(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string fileName = target.filename().string();
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (!IsTempNameOf(entry->path().filename().string(), fileName)) continue;
        std::error_code ignored;  // one that cannot go stays for the next save
        if (entry->is_regular_file(ignored)) std::filesystem::remove(entry->path(), ignored);
    }
}

// A temporary file beside the target that holds the whole content, flushed
// to the disk, with the mode the target will have; refused like the write.
std::string WriteTempBeside(const std::string& path, const std::string& content, const std::string& errorText) {
    if (ExistsReadOnly(path)) throw EInOutError(errorText, "the file is read-only");
    RemoveLeftoverTempFiles(path);
    std::string tempName = path + kTempInfix + std::string(kTempSuffixLength, 'X');
    std::vector<char> tempBuffer(tempName.begin(), tempName.end());
    tempBuffer.push_back('\0');
    const int fd = ::mkstemp(tempBuffer.data());
    if (fd < 0) throw EInOutError(errorText, SystemReason());
    tempName = tempBuffer.data();

    bool ok = WriteAll(fd, content);
    ok = ok && ::fchmod(fd, ModeForReplacement(path)) == 0;
    ok = ok && ::fsync(fd) == 0;
    std::string reason = ok ? "" : SystemReason();
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        if (reason.empty()) reason = SystemReason();
        ::unlink(tempName.c_str());
        throw EInOutError(errorText, reason);
    }
    return tempName;
}

// A second name for an existing file, in the form of the temporary files, so
// that one left behind by an interrupted save goes at the file's next save.
// Empty when the file does not exist or the file system has no links.
std::string LinkBeside(const std::string& path) {
    if (!FileExists(path)) return {};
    static constexpr char kNameCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<size_t> character(0, sizeof kNameCharacters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + kTempInfix;
        for (size_t n = 0; n < kTempSuffixLength; ++n) name += kNameCharacters[character(pick)];
        if (::link(path.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    return {};
}

// A file of a set already put in place: whether one stood there before, and
// the second name of its old content.
struct Replaced {
    std::string path;
    bool existed;
    std::string oldContent;
};

// The old content back under each name, newest first; a file that did not
// exist before goes again. An old file without a second name (no links on
// this file system) cannot come back.
void PutBack(const std::vector<Replaced>& replaced) {
    for (auto file = replaced.rbegin(); file != replaced.rend(); ++file) {
        if (!file->oldContent.empty()) ::rename(file->oldContent.c_str(), file->path.c_str());
        else if (!file->existed) ::unlink(file->path.c_str());
    }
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
    const std::string tempName = WriteTempBeside(path, content, errorText);
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        const std::string reason = SystemReason();
        ::unlink(tempName.c_str());
        throw EInOutError(errorText, reason);
    }
}

void WriteFilesAtomically(const std::vector<WholeFile>& files) {
    std::vector<std::string> temps;
    try {
        for (const WholeFile& file : files) temps.push_back(WriteTempBeside(file.path, file.content, file.errorText));
    } catch (...) {
        for (const std::string& temp : temps) ::unlink(temp.c_str());
        throw;
    }
    // Each file replaced keeps its old content under a second name until the
    // whole set is in place, so that a rename that fails can put the earlier
    // ones back.
    std::vector<Replaced> replaced;
    for (size_t n = 0; n < files.size(); ++n) {
        Replaced file{files[n].path, FileExists(files[n].path), LinkBeside(files[n].path)};
        if (::rename(temps[n].c_str(), file.path.c_str()) != 0) {
            if (!file.oldContent.empty()) ::unlink(file.oldContent.c_str());
            for (size_t later = n; later < temps.size(); ++later) ::unlink(temps[later].c_str());
            PutBack(replaced);
            throw EInOutError(files[n].errorText);
        }
        replaced.push_back(std::move(file));
    }
    for (const Replaced& file : replaced) {
        if (!file.oldContent.empty()) ::unlink(file.oldContent.c_str());
    }
}

bool ReadFileInPieces(const std::string& path, std::size_t pieceBytes,
                      const std::function<void(std::string_view)>& take) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct ClosedOnExit {
        int fd;
        ~ClosedOnExit() { ::close(fd); }
    } closedOnExit{fd};
    std::vector<char> buffer(std::max<std::size_t>(pieceBytes, 1));
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(n);
        if (n > 0 && filled < buffer.size()) continue;  // a short read: the piece is not whole yet
        if (filled > 0) take(std::string_view(buffer.data(), filled));
        filled = 0;
        if (n == 0) return true;
    }
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<size_t>(info.st_size));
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
