#pragma once
// The folders of the tree as layers: a file may include headers of its own
// folder and of the folders on the layers below it, never of a folder above
// it or beside it, so that no two folders can include each other. The layers
// are written once, in a marked block of docs/ARCHITECTURE.md:
//
//   <!-- folder layers -->
//   ```
//   upper
//   middle side        (folders side by side on one layer)
//   lower
//   consumers: tests   (folders whose files may include anything)
//   ```
//
// A folder's own tests and benchmarks (below it, in `tests/` or `bench/`)
// follow the folder's rule.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct FolderLayers {
    std::vector<std::vector<std::string>> layers;  // the top layer first
    std::set<std::string> consumers;
};

// The layers of the block after the marker; none when there is no such
// block or it names no layer.
std::optional<FolderLayers> ReadFolderLayers(const std::string& markdown);

// An include that the layers allow although it goes up: the including file
// and the included header, as paths from the root.
using AllowedInclude = std::pair<std::string, std::string>;

struct FolderLayerCheck {
    // "probing/Offsets.cpp includes console/ControlUnit.h"
    std::vector<std::string> upwardIncludes;
    // Top folders holding C++ files that no layer and no consumer names.
    std::vector<std::string> unplacedFolders;
    // "a.cpp includes \"x.h\": left/x.h or right/x.h": a header name that
    // more than one folder holds, which the include path may resolve either way.
    std::vector<std::string> ambiguousIncludes;
};

// Reads every C++ file of the tree under `root` (skipping hidden folders
// and build trees) and each of its quoted includes: a header beside the
// file first, else the one file of the tree whose path ends in the name.
// Names that no file of the tree has (system and generated headers) are left
// out.
FolderLayerCheck CheckFolderLayers(const std::filesystem::path& root, const FolderLayers& layers,
                                   const std::vector<AllowedInclude>& allowed = {});
