#include "engine/platform/files.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
/// True when `inner` is `outer` or lies inside it (both already absolute and normal).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

/// Removes everything inside `dir` without following links: a link is removed, never what it points at.
void RemoveContents(const fs::path& dir, std::error_code& firstError) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        std::error_code sec;
        fs::file_status st = fs::symlink_status(p, sec);
        if (!sec && fs::is_directory(st)) RemoveContents(p, firstError);
        fs::remove(p, sec);
        if (sec && !firstError) firstError = sec;
    }
    if (ec && !firstError) firstError = ec;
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
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) error = ec.message();
    return !ec;
}

Files::RemoveResult Files::RemoveContentsWithin(const std::string& root, const std::string& target,
                                                std::string& error) {
    std::error_code ec;
    // The root must be a real folder: a link there could point anywhere.
    fs::file_status rootStatus = fs::symlink_status(root, ec);
    if (ec || !fs::is_directory(rootStatus)) return RemoveResult::RootNotPlainFolder;
    const fs::path canonicalRoot = fs::weakly_canonical(fs::path(root), ec);
    if (ec) return RemoveResult::RootNotPlainFolder;
    const fs::path canonicalTarget = fs::weakly_canonical(fs::absolute(target, ec), ec);
    if (ec || !IsWithin(canonicalTarget, canonicalRoot)) return RemoveResult::OutsideRoot;
    fs::file_status st = fs::symlink_status(target, ec);
    if (ec || !fs::is_directory(st)) return RemoveResult::NotAFolder;
    std::error_code firstError;
    RemoveContents(canonicalTarget, firstError);
    if (firstError) {
        error = firstError.message();
        return RemoveResult::Failed;
    }
    return RemoveResult::Removed;
}

}  // namespace engine
