#include "engine/platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string SystemError(int err) { return std::strerror(err); }

/// The folder part of `path` ("." for a bare name) and the name part.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

int RetryClose(int fd) {
    // Linux releases the descriptor even when close fails with EINTR: never close twice.
    int r = ::close(fd);
    if (r != 0 && errno == EINTR) return 0;
    return r;
}

/// Flushes the folder entry of a rename to disk; a file system that cannot sync folders is not an error.
void SyncFolder(const std::string& folder, const std::string& path) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("cannot open folder {} to flush {}: {}", folder, path, SystemError(errno));
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warning("cannot flush folder {} after writing {}: {}", folder, path, SystemError(errno));
    RetryClose(fd);
}

bool Fail(std::string* error, std::string message) {
    Log::Error("{}", message);
    if (error) *error = std::move(message);
    return false;
}

/// Writes all of `content`, going on after interrupted or short writes; false with errno set on a failure.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error) {
    std::string folder, name;
    SplitPath(path, folder, name);
    // A fresh name, created exclusively (O_EXCL never follows a link), private to this user.
    std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot write " + path + ": cannot create a temporary file: " + SystemError(errno));
    auto abandon = [&](const std::string& what, int err) {
        if (fd >= 0) RetryClose(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + path + ": " + what + ": " + SystemError(err));
    };
    if (!WriteAll(fd, content)) return abandon("write failed", errno);
    if (::fsync(fd) != 0) return abandon("flush failed", errno);
    int closed = RetryClose(fd);
    fd = -1;
    if (closed != 0) return abandon("close failed", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot rename the temporary file over it", errno);
    SyncFolder(folder, path);
    return true;
}

ReadResult ReadFileChecked(const std::string& path, std::string& out, size_t maxBytes) {
    ReadResult r;
    out.clear();
    // Non-blocking, so that opening a pipe returns at once; the type check below refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
        r.error = SystemError(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.error = SystemError(errno);
        RetryClose(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
        RetryClose(fd);
        return r;
    }
    auto tooLarge = [&] {
        r.error = "larger than " + std::to_string(maxBytes) + " bytes";
        out.clear();
        out.shrink_to_fit();
        RetryClose(fd);
        return r;
    };
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // The size is a hint only (files in /sys report 4096, a file may grow): read to the end, within the limit.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = SystemError(errno);
            out.clear();
            RetryClose(fd);
            return r;
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        out.append(buf, static_cast<size_t>(n));
    }
    RetryClose(fd);
    r.status = ReadResult::Status::Ok;
    return r;
}

bool ReadFile(const std::string& path, std::string& out) { return ReadFileChecked(path, out).ok(); }

bool AppendToFile(const std::string& path, std::string_view content, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = SystemError(errno);
        return false;
    }
    if (!WriteAll(fd, content)) {
        error = SystemError(errno);
        RetryClose(fd);
        return false;
    }
    if (RetryClose(fd) != 0) {
        error = SystemError(errno);
        return false;
    }
    return true;
}

std::string MoveAside(const std::string& path, std::string* error) {
    std::string reason = "every name " + path + ".broken-1 to 999 is taken";
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".broken-" + std::to_string(n);
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        reason = SystemError(errno);
        break;
    }
    Log::Error("cannot move {} aside: {}", path, reason);
    if (error) *error = reason;
    return {};
}

int RemoveStaleTemporaries(const std::string& path) {
    std::string folder, name;
    SplitPath(path, folder, name);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        RetryClose(dirFd);
        return 0;
    }
    const std::string legacy = name + ".tmp";
    const std::string prefix = name + ".tmp-";
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir)) {
        std::string_view entry = e->d_name;
        if (entry == legacy) {
            stale.emplace_back(entry);
            continue;
        }
        if (entry.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = entry.substr(prefix.size());
        pid_t pid = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || pid <= 0 || end == rest.data() + rest.size() || *end != '-') continue;
        // A writer still running keeps its file; only a process that is gone leaves a stale one.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        stale.emplace_back(entry);
    }
    int removed = 0;
    for (const std::string& entry : stale) {
        // unlinkat removes a link itself, never what it points at.
        if (::unlinkat(::dirfd(dir), entry.c_str(), 0) == 0)
            ++removed;
        else
            Log::Warning("cannot remove the stale temporary file {}/{}: {}", folder, entry, SystemError(errno));
    }
    ::closedir(dir);
    if (removed > 0) Log::Info("removed {} stale temporary file(s) of {}", removed, path);
    return removed;
}

}  // namespace engine
