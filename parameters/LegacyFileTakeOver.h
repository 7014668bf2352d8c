#pragma once
// Moving an earlier edition's parameter file into place.
#include <string>

// Moves `legacyPath` over `targetPath`, replacing it in one step. Across file
// systems the content is copied beside the target, renamed over it, and the
// legacy file removed. Returns false, with both files as they were, when the
// move fails.
bool TakeOverLegacyFile(const std::string& legacyPath, const std::string& targetPath);
