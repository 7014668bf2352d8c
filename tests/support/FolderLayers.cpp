/*
 * Reads the layer block out of a markdown text and checks the quoted includes of the source tree
 * against it. ReadFolderLayers turns the block into layers, listed top first, plus consumer
 * folders. CheckFolderLayers gives each folder a layer index and lists the tree's C++ files. It
 * then resolves every quoted include through HeaderIndex and sorts each result into upward,
 * ambiguous or unplaced. Layer indexes grow downward, so an include may only point at a larger
 * index or stay in its own top folder.
 */
#include "FolderLayers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Matched anywhere in a line, so the closing "-->" or any further text on that line does not
// matter.
constexpr const char* kMarker = "<!-- folder layers";
constexpr const char* kConsumers = "consumers:";

// Splits on whitespace and drops one trailing slash, so "tests/" and "tests" name the same folder.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        if (!word.empty() && word.back() == '/') word.pop_back();
        words.push_back(word);
    }
    return words;
}

// The comparison is case-sensitive, so only these four lower-case extensions count as C++ files.
bool IsCppFile(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// A build tree or a hidden folder holds no source of the project.
bool SkippedFolder(const fs::path& dir) {
    const std::string name = dir.filename().string();
    // A CMakeCache.txt at a folder's top marks a build tree, and its whole subtree is left out.
    return name.empty() || name[0] == '.' || fs::exists(dir / "CMakeCache.txt");
}

// Lists only files inside top-level folders, because files lying directly in `root` have no top
// folder to place. The paths are relative with '/' separators and sorted, so reports come out in
// the same order on every run.
std::vector<std::string> SourceFilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        if (!top.is_directory() || SkippedFolder(top.path())) continue;
        for (auto it = fs::recursive_directory_iterator(top.path()); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && SkippedFolder(it->path())) {
                // Prunes a skipped folder without walking its contents; the `continue` alone would
                // still descend into it.
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && IsCppFile(it->path()))
                files.push_back(fs::relative(it->path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The text before the first '/', for example "probing/Offsets.cpp" gives "probing". Every listed
// file lies inside a folder, so the slash is present.
std::string TopFolder(const std::string& relative) { return relative.substr(0, relative.find('/')); }

// The quoted includes of a file, in order.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        const size_t open = line.find('"', at + 7);
        if (open == std::string::npos || line.find_first_not_of(" \t", at + 7) != open) continue;
        const size_t close = line.find('"', open + 1);
        if (close != std::string::npos) names.push_back(line.substr(open + 1, close - open - 1));
    }
    return names;
}

class HeaderIndex {
public:
    // Two files "left/x.h" and "right/x.h" both land under the key "x.h", which is how Resolve can
    // return more than one file.
    explicit HeaderIndex(const std::vector<std::string>& files) : known_(files.begin(), files.end()) {
        // Every path ending, whole components only: "a/b/c.h", "b/c.h", "c.h".
        for (const std::string& file : files) {
            byEnding_[file].push_back(file);
            for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
                byEnding_[file.substr(slash + 1)].push_back(file);
        }
    }

    // The files an include of `name` from `file` may mean: the one beside
    // it, else every file of the tree whose path ends in the name.
    std::vector<std::string> Resolve(const std::string& file, const std::string& name) const {
        // Normalised so that "../x.h" included from "a/b/f.cpp" becomes "a/x.h". It counts only
        // when that file is in the tree.
        const std::string beside = (fs::path(file).parent_path() / name).lexically_normal().generic_string();
        if (known_.count(beside)) return {beside};
        const auto found = byEnding_.find(fs::path(name).lexically_normal().generic_string());
        // An empty result means no tree file ends in the name, and the caller skips such includes.
        return found == byEnding_.end() ? std::vector<std::string>{} : found->second;
    }

private:
    std::set<std::string> known_;
    std::map<std::string, std::vector<std::string>> byEnding_;
};

}  // namespace

// Works in three passes: skip to the marker line, skip to the opening fence, then read until the
// closing fence. Without a marker or fence the reads run to the end. A block holding only a
// consumers line also yields nothing.
std::optional<FolderLayers> ReadFolderLayers(const std::string& markdown) {
    std::istringstream in(markdown);
    std::string line;
    while (std::getline(in, line) && line.find(kMarker) == std::string::npos) {
    }
    while (std::getline(in, line) && line.rfind("```", 0) != 0) {
    }
    FolderLayers layers;
    while (std::getline(in, line) && line.rfind("```", 0) != 0) {
        if (line.rfind(kConsumers, 0) == 0) {
            for (const std::string& folder : Words(line.substr(std::string(kConsumers).size())))
                layers.consumers.insert(folder);
            continue;
        }
        std::vector<std::string> layer = Words(line);
        if (!layer.empty()) layers.layers.push_back(std::move(layer));
    }
    if (layers.layers.empty()) return std::nullopt;
    return layers;
}

FolderLayerCheck CheckFolderLayers(const fs::path& root, const FolderLayers& layers,
                                   const std::vector<AllowedInclude>& allowed) {
    std::map<std::string, size_t> layerOf;
    for (size_t n = 0; n < layers.layers.size(); ++n) {
        // A folder named on two layers keeps the later, lower index.
        for (const std::string& folder : layers.layers[n]) layerOf[folder] = n;
    }
    const std::vector<std::string> files = SourceFilesUnder(root);
    const HeaderIndex index(files);
    FolderLayerCheck check;
    std::set<std::string> unplaced;
    for (const std::string& file : files) {
        const std::string from = TopFolder(file);
        // Files of consumer folders are never checked.
        if (layers.consumers.count(from)) continue;
        const auto fromLayer = layerOf.find(from);
        if (fromLayer == layerOf.end()) {
            unplaced.insert(from);
            continue;
        }
        for (const std::string& name : QuotedIncludes(root / file)) {
            const std::vector<std::string> meant = index.Resolve(file, name);
            if (meant.empty()) continue;
            // Ambiguous includes are reported but not judged as upward or downward.
            if (meant.size() > 1) {
                std::string list;
                for (const std::string& m : meant) list += (list.empty() ? "" : " or ") + m;
                check.ambiguousIncludes.push_back(file + " includes \"" + name + "\": " + list);
                continue;
            }
            const std::string& header = meant.front();
            const std::string to = TopFolder(header);
            if (to == from) continue;
            // For example, a file on layer 1 may include layer 2 or 3. An include of layer 1
            // (beside) or layer 0 (above) goes on to the allowed list.
            const auto toLayer = layerOf.find(to);
            // A header of a consumer or of an unplaced folder is above every layer.
            if (toLayer != layerOf.end() && toLayer->second > fromLayer->second) continue;
            // Matches the exact pair of relative paths, the including file and the resolved
            // header.
            if (std::find(allowed.begin(), allowed.end(), AllowedInclude{file, header}) != allowed.end()) continue;
            check.upwardIncludes.push_back(file + " includes " + header);
        }
    }
    // The set gives each unplaced folder once, in sorted order.
    check.unplacedFolders.assign(unplaced.begin(), unplaced.end());
    return check;
}
