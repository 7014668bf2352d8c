#include "LegacyFileTakeOver.h"

#include <cerrno>
#include <cstdio>

#include "Errors.h"
#include "Files.h"

namespace {

// rename() cannot cross file systems: copy beside the target (so the final
// step is still one rename), then remove the legacy file.
bool MoveAcrossFileSystems(const std::string& legacyPath, const std::string& targetPath) {
    std::string content;
    if (!ReadWholeFile(legacyPath, content)) return false;
    try {
        WriteFileAtomically(targetPath, content, "Unable to write to " + targetPath);
    } catch (const EInOutError&) {
        return false;
    }
    // Should the removal fail, the same content is taken over again next time.
    std::remove(legacyPath.c_str());
    return true;
}

}  // namespace

bool TakeOverLegacyFile(const std::string& legacyPath, const std::string& targetPath) {
    // rename() replaces an existing target atomically, so the old file is
    // never deleted before the new one is in place.
    if (std::rename(legacyPath.c_str(), targetPath.c_str()) == 0) return true;
    if (errno == EXDEV) return MoveAcrossFileSystems(legacyPath, targetPath);
    return false;
}
