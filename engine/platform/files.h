// Folder and file operations the game needs beyond reading and writing files (see atomic_file.h):
// existence checks, creating folders, and clearing a folder confined to a root without following links.
//   std::string err;
//   auto r = engine::Files::RemoveContentsWithin(saveRoot, saveRoot, err);   // never leaves saveRoot
#pragma once

#include <string>

namespace engine {

class Files {
public:
    /// True when a file or folder exists at `path` (following links).
    static bool Exists(const std::string& path);
    /// True when `path` is a folder (following links).
    static bool IsDirectory(const std::string& path);
    /// Creates `path` and its parents; false with `error` set on failure.
    static bool CreateDirectories(const std::string& path, std::string& error);
    /// Removes `path` and everything below it; false with `error` set on failure.
    static bool RemoveAll(const std::string& path, std::string& error);

    enum class RemoveResult { Removed, RootNotPlainFolder, OutsideRoot, NotAFolder, Failed };
    /// Empties the folder `target`, which must be `root` or lie inside it. `root` must be a real folder
    /// (not a link) and `target` a folder; links inside are removed, never followed.
    static RemoveResult RemoveContentsWithin(const std::string& root, const std::string& target, std::string& error);
};

}  // namespace engine
