#pragma once
// Files and paths the console needs from the platform.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The directory of the running executable, with its trailing "/".
// Tests may point it elsewhere.
std::string ProgramDirectory();
void SetProgramDirectoryForTesting(const std::string& directory);  // "" restores

bool FileExists(const std::string& path);

// Writes the whole content or nothing: a temporary file beside the target,
// flushed, then renamed over it. Raises EInOutError(errorText) on failure and
// leaves the old file as it was; an existing target that may not be written
// is refused the same way. Temporary files that an interrupted save of the
// same target left behind are removed first.
void WriteFileAtomically(const std::string& path, const std::string& content,
                         const std::string& errorText);

// One file of a set written whole.
struct WholeFile {
    std::string path;
    std::string content;
    std::string errorText;
};

// Writes every file of the set or none: each to a temporary file beside it
// first, as WriteFileAtomically does, then all put in place. A file that
// cannot be written or put in place raises EInOutError with its errorText;
// no file of the set has changed then, and no temporary file is left. (Only
// on a file system without hard links can a file put in place before a
// later one failed not get its old content back.) The files are put in
// place one rename each, since each keeps the name it is known by: a crash
// between those renames leaves every file whole, but the set may then hold
// files of two saves, the ones renamed already from the new one and the
// rest from the save before.
void WriteFilesAtomically(const std::vector<WholeFile>& files);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);
// Reads a file a piece at a time into one reused buffer and hands each piece
// to `take`: every piece but the last holds pieceBytes bytes. False when the
// file cannot be read (pieces may have been handed over by then).
bool ReadFileInPieces(const std::string& path, std::size_t pieceBytes,
                      const std::function<void(std::string_view)>& take);
