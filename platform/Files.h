#pragma once
// Files and paths the console needs from the platform.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& content);
// Reads a file a piece at a time into one reused buffer and hands each piece
// to `take`: every piece but the last holds pieceBytes bytes. False when the
// file cannot be read (pieces may have been handed over by then).
bool ReadFileInPieces(const std::string& path, std::size_t pieceBytes,
                      const std::function<void(std::string_view)>& take);
