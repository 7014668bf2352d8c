#pragma once
// Files and paths the console needs from the platform.
#include <string>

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
