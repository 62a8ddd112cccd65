// Reading and writing whole files safely. A write never leaves half a file: the content goes to a new
// temporary file beside the target (created exclusively, never through a link), is flushed, renamed over
// the target, and the folder is flushed too. A read takes only regular files up to a size limit, so a
// link to a device, a pipe or a huge file cannot hang or exhaust the game.
//   if (!engine::WriteFileAtomic(path, text)) ...;                  // logged with the system's reason
//   std::string text;
//   engine::ReadResult r = engine::ReadFileChecked(path, text);      // Ok, Missing, or Failed + r.error
// Temporary files are named `<target>.tmp-<pid>-<random>`; RemoveStaleTemporaries(target) removes those
// whose writing process has ended (a write that was killed), and the `<target>.tmp` of older versions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The largest file the readers take: 64 MiB, hundreds of times any save, table or setting the game writes.
inline constexpr size_t kMaxReadBytes = size_t{64} * 1024 * 1024;

struct ReadResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    std::string error;  // why it failed: the system's text, "not a regular file", "larger than ..."
    bool ok() const { return status == Status::Ok; }
    bool missing() const { return status == Status::Missing; }
};

/// Writes `content` to `path` atomically; false (and a logged error with the reason) on failure, the old
/// file untouched. `error`, when given, receives the reason.
bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error = nullptr);
/// Reads a whole regular file of at most `maxBytes` (links are followed). Missing when nothing is at
/// `path`; Failed, with the reason, for anything else that cannot be read (a folder, a device, a pipe, no
/// permission, too large). Never blocks on a pipe.
ReadResult ReadFileChecked(const std::string& path, std::string& out, size_t maxBytes = kMaxReadBytes);
/// ReadFileChecked without the reason: false when the file is missing or cannot be read.
bool ReadFile(const std::string& path, std::string& out);
/// Moves a damaged file (or whatever is at `path`) aside as `<path>.broken-<n>` and returns the new name;
/// empty on failure, with the reason in `error` when given.
std::string MoveAside(const std::string& path, std::string* error = nullptr);
/// Appends `content` to the end of the file at `path`, creating the file private to this user;
/// never follows a link at `path`. False, with the reason in `error`, on failure: a failed append may leave
/// part of `content` at the end of the file.
bool AppendToFile(const std::string& path, std::string_view content, std::string& error);
/// Removes the temporary files beside `path` left by writes whose process has ended; never follows links.
/// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace engine
