// Folder and file operations the game needs beyond reading and writing files (see atomic_file.h):
// existence checks, creating folders, removing trees without ever following a link, and the lock that
// keeps a second process away from a data folder.
//   std::string err;
//   auto r = engine::Files::RemoveContentsWithin(saveRoot, saveRoot, err);   // never leaves saveRoot
//   auto lock = engine::FolderLock::Acquire(dataFolder, err);                 // null: in use, or unusable
#pragma once

#include <memory>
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
    /// Removes `path` and everything below it (nothing to remove is a success); a link is removed, never
    /// followed. False with `error` set on failure.
    static bool RemoveAll(const std::string& path, std::string& error);

    enum class RemoveResult { Removed, RootNotPlainFolder, OutsideRoot, NotAFolder, Failed };
    /// Empties the folder `target`, which must be `root` or lie inside it (compared as written, `..` resolved).
    /// `root` must be a real folder (not a link), and so must every folder on the way to `target`. The walk
    /// goes through open folder handles, so a folder swapped for a link meanwhile is removed as a link and
    /// nothing outside is ever touched.
    static RemoveResult RemoveContentsWithin(const std::string& root, const std::string& target, std::string& error);
};

/// An exclusive lock on a folder, held while the object lives (an advisory lock on `<folder>/instance.lock`,
/// released by the system when the process ends, also when it is killed). The lock file keeps the holder's
/// process id, for the message of the next one.
class FolderLock {
public:
    /// Locks `folder`, which must exist. Null, with `error` set, when another process holds the lock ("in use
    /// by process 123") or the lock file cannot be made there (the system's reason).
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    const std::string& folder() const { return folder_; }

private:
    FolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_;
};

}  // namespace engine
