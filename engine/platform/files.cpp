/*
 * Removes folder trees, confines removal to a root, and locks a folder for one process. Removal
 * works through open folder handles instead of full paths, so a folder swapped for a link midway
 * does not lead it elsewhere. RemoveEntry and RemoveInside call each other down the tree and
 * record trouble in a shared Walk, going on with the remaining entries. The public calls then
 * report the first error noted.
 */
#include "engine/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// O_NOFOLLOW makes opening a link fail, and O_DIRECTORY does the same for a file. RemoveEntry and
// RemoveContentsWithin rely on both.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Deeper trees than this are not ours; the limit also bounds the open folder handles of one walk.
constexpr int kMaxDepth = 128;
// An entry that changes kind this often while it is being removed is left alone.
constexpr int kMaxAttempts = 4;

// Owns one descriptor and closes it on scope exit. Copying is barred because two owners would
// close the same number twice.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Keeps only the first error: later ones are often its consequence, such as a parent that is not
// empty because a child could not be removed.
struct Walk {
    std::string firstError;
    void Note(const std::string& name, int err) {
        if (firstError.empty()) firstError = name + ": " + std::strerror(err);
    }
};

void RemoveEntry(int dirFd, const std::string& name, Walk& walk, int depth);

/// Removes everything inside the open folder `dirFd`.
void RemoveInside(int dirFd, Walk& walk, int depth) {
    if (depth > kMaxDepth) {
        walk.Note("folder", ELOOP);
        return;
    }
    // A second handle for listing, because fdopendir takes it over and closedir closes it. `dirFd`
    // must stay open for the removals that follow.
    int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        walk.Note(".", errno);
        return;
    }
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        walk.Note(".", errno);
        ::close(listFd);
        return;
    }
    // Names are collected before anything is removed, since deleting during readdir can disturb
    // the listing. It also lets the listing handle close before the recursion goes deeper.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(dir);
    for (const std::string& name : names) RemoveEntry(dirFd, name, walk, depth);
}

/// Removes the entry `name` of the open folder `dirFd`. The kernel decides on the entry as it is at each
/// call: a link or file is unlinked, a folder is opened without following links and emptied first.
void RemoveEntry(int dirFd, const std::string& name, Walk& walk, int depth) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (::unlinkat(dirFd, name.c_str(), 0) == 0 || errno == ENOENT) return;
        // Saved because the openat below overwrites errno.
        const int unlinkError = errno;
        // Linux answers EISDIR when unlinking a folder and POSIX allows EPERM, which can also be a
        // plain refusal. Both therefore go on to the attempt to open it as a folder.
        if (unlinkError != EISDIR && unlinkError != EPERM) {
            walk.Note(name, unlinkError);
            return;
        }
        Fd sub(::openat(dirFd, name.c_str(), kDirFlags));
        if (!sub.valid()) {
            if (errno == ENOENT) return;
            if ((errno == ELOOP || errno == ENOTDIR) && unlinkError == EISDIR) continue;  // swapped: unlink that
            // After EPERM the refused unlink is the real cause, so it is reported instead of the
            // failed open.
            walk.Note(name, unlinkError == EPERM ? EPERM : errno);
            return;
        }
        RemoveInside(sub.get(), walk, depth + 1);
        if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return;
        // These errors mean the folder still has or regained entries, or is no longer a folder, so
        // the next attempt starts afresh.
        if (errno != ENOTEMPTY && errno != EEXIST && errno != ENOTDIR) {
            walk.Note(name, errno);
            return;
        }
    }
    walk.Note(name, EBUSY);
}

/// `p` made absolute and normal, without a trailing separator.
fs::path Normal(const std::string& p) {
    std::error_code ec;
    fs::path n = fs::absolute(p, ec).lexically_normal();
    // "/a/b/" has an empty last part, so its parent "/a/b" is taken. "/" has no relative part and
    // stays as it is, which lets RemoveAll recognise a root.
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) error = ec.message();
    return !ec;
}

bool Files::RemoveAll(const std::string& path, std::string& error) {
    fs::path p = Normal(path);
    if (!p.has_filename()) {
        error = "refusing to remove a file system root";
        return false;
    }
    // Links in the parent path are followed, but the last name is removed as an entry: if it is a
    // link, the link goes and its target stays. A missing parent counts as already removed.
    Fd parent(::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.valid()) {
        if (errno == ENOENT) return true;
        error = std::strerror(errno);
        return false;
    }
    Walk walk;
    RemoveEntry(parent.get(), p.filename().string(), walk, 0);
    error = walk.firstError;
    return error.empty();
}

Files::RemoveResult Files::RemoveContentsWithin(const std::string& root, const std::string& target,
                                                std::string& error) {
    const fs::path rootPath = Normal(root);
    const fs::path rel = Normal(target).lexically_relative(rootPath);
    // Compared part by part, not as text: for root "/data", "/data/a/../b" gives "b", while
    // "/database" gives "../database" and is refused.
    if (rel.empty() || *rel.begin() == "..") return RemoveResult::OutsideRoot;
    // The root must be a real folder: a link there could point anywhere.
    Fd current(::open(rootPath.c_str(), kDirFlags));
    if (!current.valid()) return RemoveResult::RootNotPlainFolder;
    for (const fs::path& part : rel) {
        // A target equal to the root gives ".", so the root itself is emptied. The target folder
        // is kept in either case.
        if (part == "." || part.empty()) continue;
        // Each part is opened from the handle of the one before, so a link anywhere below the root
        // ends the walk with NotAFolder.
        int next = ::openat(current.get(), part.c_str(), kDirFlags);
        if (next < 0) return RemoveResult::NotAFolder;
        current.reset(next);
    }
    Walk walk;
    RemoveInside(current.get(), walk, 0);
    if (!walk.firstError.empty()) {
        error = walk.firstError;
        return RemoveResult::Failed;
    }
    return RemoveResult::Removed;
}

// ---------------------------------------------------------------- FolderLock

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string path = folder + "/instance.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // LOCK_NB returns at once instead of waiting for the holder. The kernel drops the lock when
    // the descriptor is closed, also when the process dies, so a leftover file does not block the
    // next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            std::string holder = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
            error = holder.empty() ? "in use by another process" : "in use by process " + holder;
        } else {
            error = std::string("cannot lock ") + path + ": " + std::strerror(err);
        }
        ::close(fd);
        return nullptr;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, because a shorter number would leave old digits behind: "678" written over
    // "12345" would read as "678", then "5" on a second line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the note; only the next one's message is less precise.
    }
    return std::unique_ptr<FolderLock>(new FolderLock(folder, fd));
}

// Closing the descriptor releases the lock. The file stays, and the number in it is read only
// while another process holds the lock.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
